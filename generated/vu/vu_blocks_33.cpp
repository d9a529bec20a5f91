// VU1 program 33 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_33.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x1000: the block's plain copy; cost 118.
void Vu1Program33Block1000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 118 > limit) return;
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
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
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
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
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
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
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 10)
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
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 13)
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
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 15)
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
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 17)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  mac_next = Mac<15>(r_1088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 18)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  mac_next = Mac<15>(r_1090);
  macs |= mac_next;
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 19)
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
  const V r_10A8 = Add(vf18, Splat(0x44FFE000u));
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
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | NOP  (t0 + 23)
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  mac_next = Mac<15>(r_10B8);
  macs |= mac_next;
  // 0x10C0  ADD.xyzw vf12, vf24, vf07 | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf7));
  vf12 = Blend<15>(vf12, r_10C0);
  mac_next = Mac<15>(r_10C0);
  macs |= mac_next;
  // 0x10C8  ADD.xyzw vf13, vf24, vf08 | LQ.xyzw vf20, 1(vi04)  (t0 + 25)
  const V lq_10C8 = LoadQuad(data, ((vi4 + 1u) & 1023u));
  const V r_10C8 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C8);
  mac_next = Mac<15>(r_10C8);
  macs |= mac_next;
  vf20 = Blend<15>(vf20, lq_10C8);
  // 0x10D0  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 26)
  const V lq_10D0 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D0 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D0);
  mac_next = Mac<6>(r_10D0);
  macs |= mac_next;
  vf21 = Blend<15>(vf21, lq_10D0);
  // 0x10D8  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 27)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10D8 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10D8);
  mac_next = Mac<10>(r_10D8);
  macs |= mac_next;
  vf22 = Blend<15>(vf22, lq_10D8);
  // 0x10E0  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 28)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E0 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E0);
  mac_next = Mac<12>(r_10E0);
  macs |= mac_next;
  vf23 = Blend<15>(vf23, lq_10E0);
  // 0x10E8  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 29)
  const V r_10E8 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10E8);
  mac_next = Mac<14>(r_10E8);
  macs |= mac_next;
  // 0x10F0  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 30)
  const V r_10F0 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F0);
  mac_next = Mac<14>(r_10F0);
  macs |= mac_next;
  // 0x10F8  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 31)
  const V r_10F8 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_10F8);
  mac_next = Mac<14>(r_10F8);
  macs |= mac_next;
  // 0x1100  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 32)
  const V r_1100 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1100);
  mac_next = Mac<14>(r_1100);
  macs |= mac_next;
  // 0x1108  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 33)
  const V r_1108 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1108);
  mac_next = Mac<8>(r_1108);
  macs |= mac_next;
  // 0x1110  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 34)
  const V r_1110 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1110);
  mac_next = Mac<8>(r_1110);
  macs |= mac_next;
  // 0x1118  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 35)
  const V r_1118 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1118);
  mac_next = Mac<8>(r_1118);
  macs |= mac_next;
  // 0x1120  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 36)
  const V r_1120 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1120);
  mac_next = Mac<4>(r_1120);
  macs |= mac_next;
  // 0x1128  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 37)
  const V r_1128 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1128);
  mac_next = Mac<4>(r_1128);
  macs |= mac_next;
  // 0x1130  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 38)
  const V r_1130 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1130);
  mac_next = Mac<4>(r_1130);
  macs |= mac_next;
  // 0x1138  MULw.w vf25, vf00, vf20w | NOP  (t0 + 39)
  const V r_1138 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1138);
  mac_next = Mac<1>(r_1138);
  macs |= mac_next;
  // 0x1140  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 40)
  const V r_1140 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1140);
  mac_next = Mac<2>(r_1140);
  macs |= mac_next;
  // 0x1148  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 41)
  const V r_1148 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1148);
  mac_next = Mac<2>(r_1148);
  macs |= mac_next;
  // 0x1150  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 42)
  const V r_1150 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1150);
  mac_next = Mac<2>(r_1150);
  macs |= mac_next;
  // 0x1158  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 43)
  const V r_1158 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1158);
  mac_next = Mac<8>(r_1158);
  macs |= mac_next;
  // 0x1160  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 44)
  const V r_1160 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1160);
  mac_next = Mac<8>(r_1160);
  macs |= mac_next;
  // 0x1168  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 45)
  const V r_1168 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1168);
  mac_next = Mac<8>(r_1168);
  macs |= mac_next;
  // 0x1170  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 46)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1170 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1170);
  mac_next = Mac<4>(r_1170);
  macs |= mac_next;
  // 0x1178  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 47)
  const V r_1178 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1178);
  mac_next = Mac<4>(r_1178);
  macs |= mac_next;
  // 0x1180  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 48)
  const V r_1180 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1180);
  mac_next = Mac<4>(r_1180);
  macs |= mac_next;
  // 0x1188  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 49)
  const V lq_1188 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1188 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1188);
  mac_next = Mac<1>(r_1188);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1188);
  // 0x1190  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 50)
  const V lq_1190 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1190 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1190);
  mac_next = Mac<2>(r_1190);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1190);
  // 0x1198  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 51)
  const V lq_1198 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_1198 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_1198);
  mac_next = Mac<2>(r_1198);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1198);
  // 0x11A0  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 52)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A0 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A0);
  mac_next = Mac<2>(r_11A0);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_11A0);
  // 0x11A8  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 53)
  const V r_11A8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11A8);
  mac_next = Mac<8>(r_11A8);
  macs |= mac_next;
  // 0x11B0  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 54)
  const V r_11B0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B0);
  mac_next = Mac<8>(r_11B0);
  macs |= mac_next;
  // 0x11B8  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 55)
  const V r_11B8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11B8);
  mac_next = Mac<8>(r_11B8);
  macs |= mac_next;
  // 0x11C0  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 56)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C0);
  mac_next = Mac<4>(r_11C0);
  macs |= mac_next;
  // 0x11C8  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 57)
  const V r_11C8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11C8);
  mac_next = Mac<4>(r_11C8);
  macs |= mac_next;
  // 0x11D0  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 58)
  const V r_11D0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D0);
  mac_next = Mac<4>(r_11D0);
  macs |= mac_next;
  // 0x11D8  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 59)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11D8 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11D8);
  mac_next = Mac<1>(r_11D8);
  macs |= mac_next;
  // 0x11E0  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 60)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E0);
  mac_next = Mac<2>(r_11E0);
  macs |= mac_next;
  // 0x11E8  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 61)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11E8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11E8);
  mac_next = Mac<2>(r_11E8);
  macs |= mac_next;
  // 0x11F0  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 62)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F0);
  mac_next = Mac<2>(r_11F0);
  macs |= mac_next;
  // 0x11F8  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 63)
  const V r_11F8 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_11F8);
  mac_next = Mac<8>(r_11F8);
  macs |= mac_next;
  // 0x1200  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 64)
  const V r_1200 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1200);
  mac_next = Mac<8>(r_1200);
  macs |= mac_next;
  // 0x1208  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 65)
  const V r_1208 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1208);
  mac_next = Mac<8>(r_1208);
  macs |= mac_next;
  // 0x1210  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 66)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1210 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1210);
  mac_next = Mac<4>(r_1210);
  macs |= mac_next;
  // 0x1218  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 67)
  const V r_1218 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1218);
  mac_next = Mac<4>(r_1218);
  macs |= mac_next;
  // 0x1220  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 68)
  const V r_1220 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<4>(vf28, r_1220);
  mac_next = Mac<4>(r_1220);
  macs |= mac_next;
  // 0x1228  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t0 + 69)
  const V lq_1228 = LoadQuad(data, (vi2 & 1023u));
  const V r_1228 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1228);
  mac_next = Mac<1>(r_1228);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1228);
  // 0x1230  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t0 + 70)
  const V lq_1230 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1230 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<2>(acc, r_1230);
  mac_next = Mac<2>(r_1230);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1230);
  // 0x1238  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t0 + 71)
  const V lq_1238 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1238 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<2>(acc, r_1238);
  mac_next = Mac<2>(r_1238);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1238);
  // 0x1240  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t0 + 72)
  const V lq_1240 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1240 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<2>(vf28, r_1240);
  mac_next = Mac<2>(r_1240);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_1240);
  // 0x1248  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 73)
  const V r_1248 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1248);
  mac_next = Mac<15>(r_1248);
  macs |= mac_next;
  // 0x1250  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 74)
  const V r_1250 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  mac_next = Mac<15>(r_1250);
  macs |= mac_next;
  // 0x1258  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 75)
  const V r_1258 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  mac_next = Mac<15>(r_1258);
  macs |= mac_next;
  // 0x1260  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t0 + 76)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1260 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1260);
  mac_next = Mac<15>(r_1260);
  macs |= mac_next;
  // 0x1268  MULAx.xyzw ACC, vf01, vf06x | NOP  (t0 + 77)
  const V r_1268 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1268);
  mac_next = Mac<15>(r_1268);
  macs |= mac_next;
  // 0x1270  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 78)
  const V r_1270 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  mac_next = Mac<15>(r_1270);
  macs |= mac_next;
  // 0x1278  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t0 + 79)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1278 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  mac_next = Mac<15>(r_1278);
  macs |= mac_next;
  // 0x1280  MADDw.xyzw vf06, vf04, vf06w | NOP  (t0 + 80)
  const V r_1280 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1280);
  mac_next = Mac<15>(r_1280);
  macs |= mac_next;
  // 0x1288  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t0 + 81)
  const V r_1288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1288);
  mac_next = Mac<15>(r_1288);
  macs |= mac_next;
  i_reg = 0x437F0000u;
  // 0x1290  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t0 + 82)
  const V lq_1290 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  mac_next = Mac<15>(r_1290);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1290);
  // 0x1298  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t0 + 83)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  mac_next = Mac<15>(r_1298);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1298);
  // 0x12A0  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t0 + 84)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A0);
  mac_next = Mac<15>(r_12A0);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_12A0);
  // 0x12A8  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 85)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 86)
  const V lq_12B0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B0);
  // 0x12B8  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 87)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12B8 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12B8);
  mac_next = Mac<15>(r_12B8);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_12B8);
  // 0x12C0  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 88)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C0);
  // 0x12C8  NOP | LOI 16777216.0  (t0 + 89)
  i_reg = 0x4B800000u;
  // 0x12D0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 90)
  const V r_12D0 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D0);
  mac_next = Mac<1>(r_12D0);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x12D8  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 91)
  const V lq_12D8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12D8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12D8);
  mac_next = Mac<12>(r_12D8);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_12D8);
  // 0x12E0  SUB.xyzw vf20, vf00, vf00 | XTOP vi05  (t0 + 92)
  vi5 = (vu.top) & 0xFFFFu;
  const V r_12E0 = Sub(Vf00(), Vf00());
  vf20 = Blend<15>(vf20, r_12E0);
  mac_next = Mac<15>(r_12E0);
  macs |= mac_next;
  // 0x12E8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 93)
  const V lq_12E8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12E8);
  // 0x12F0  NOP | IADDIU vi07, vi05, 0x1  (t0 + 94)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x12F8  NOP | ILW.x vi02, 0(vi05)  (t0 + 95)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1300  NOP | IADDIU vi08, vi07, 0x1  (t0 + 96)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x1308  MULAx.xyzw ACC, vf01, vf25x | LOI 128.0  (t0 + 97)
  const V r_1308 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1308);
  mac_next = Mac<15>(r_1308);
  macs |= mac_next;
  i_reg = 0x43000000u;
  // 0x1310  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 98)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1310 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  mac_next = Mac<15>(r_1310);
  macs |= mac_next;
  // 0x1318  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 99)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  mac_next = Mac<15>(r_1318);
  macs |= mac_next;
  // 0x1320  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 100)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1320);
  mac_next = Mac<15>(r_1320);
  macs |= mac_next;
  // 0x1328  ADDi.yw vf20, vf20, I | ILW.w vi10, 0(vi05)  (t0 + 101)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  const V r_1328 = Add(vf20, Splat(0x43000000u));
  vf20 = Blend<5>(vf20, r_1328);
  mac_next = Mac<5>(r_1328);
  macs |= mac_next;
  // 0x1330  NOP | IADDIU vi12, vi05, 0x109  (t0 + 102)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  // 0x1338  NOP | IADD vi06, vi00, vi00  (t0 + 103)
  vi6 = (0u + 0u) & 0xFFFFu;
  const u64 t1 = std::max({t0 + 104, (vu.q_pending ? vu.q_due : 0)});
  // 0x1340  NOP | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_1340 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1348  FTOI0.xyzw vf20, vf20 | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1350  NOP | FCSET 0x000000  (t1 + 2)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x1358  NOP | ISUBIU vi11, vi11, 0x2  (t1 + 3)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1360  NOP | IADD vi08, vi00, vi00  (t1 + 4)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1368  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_1368 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1368);
  // 0x1370  NOP | IADD vi09, vi00, vi00  (t1 + 6)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1378  MULq.xyz vf30, vf31, Q | IADD vi01, vi00, vi00  (t1 + 7)
  vi1 = (0u + 0u) & 0xFFFFu;
  q = qn_1340;
  const V r_1378 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_1378);
  mac_next = Mac<14>(r_1378);
  macs |= mac_next;
  // 0x1380  NOP | IADD vi13, vi11, vi00  (t1 + 8)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi13, 0x2  (t1 + 9)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | NOP  (t1 + 10)
  // 0x1398  SUB.xyz vf30, vf30, vf18 | NOP  (t1 + 11)
  const V r_1398 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_1398);
  mac_next = Mac<14>(r_1398);
  macs |= mac_next;
  // 0x13A0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_13A0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_13A0);
  // 0x13A8  NOP | NOP  (t1 + 13)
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
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_1340;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 86;
  vu.ready[1][1] = t0 + 86;
  vu.ready[1][2] = t0 + 86;
  vu.ready[1][3] = t0 + 86;
  vu.ready[2][0] = t0 + 87;
  vu.ready[2][1] = t0 + 87;
  vu.ready[2][2] = t0 + 87;
  vu.ready[2][3] = t0 + 87;
  vu.ready[3][0] = t0 + 88;
  vu.ready[3][1] = t0 + 88;
  vu.ready[3][2] = t0 + 88;
  vu.ready[3][3] = t0 + 88;
  vu.ready[4][0] = t0 + 89;
  vu.ready[4][1] = t0 + 89;
  vu.ready[4][2] = t0 + 89;
  vu.ready[4][3] = t0 + 89;
  vu.ready[5][0] = t0 + 80;
  vu.ready[5][1] = t0 + 80;
  vu.ready[5][2] = t0 + 80;
  vu.ready[5][3] = t0 + 80;
  vu.ready[6][0] = t0 + 84;
  vu.ready[6][1] = t0 + 84;
  vu.ready[6][2] = t0 + 84;
  vu.ready[6][3] = t0 + 84;
  vu.ready[7][0] = t0 + 88;
  vu.ready[7][1] = t0 + 88;
  vu.ready[7][2] = t0 + 88;
  vu.ready[7][3] = t0 + 88;
  vu.ready[8][0] = t0 + 90;
  vu.ready[8][1] = t0 + 90;
  vu.ready[8][2] = t0 + 90;
  vu.ready[8][3] = t0 + 90;
  vu.ready[9][0] = t0 + 91;
  vu.ready[9][1] = t0 + 91;
  vu.ready[9][2] = t0 + 91;
  vu.ready[9][3] = t0 + 91;
  vu.ready[10][0] = t0 + 92;
  vu.ready[10][1] = t0 + 92;
  vu.ready[10][2] = t0 + 92;
  vu.ready[10][3] = t0 + 92;
  vu.ready[11][0] = t0 + 95;
  vu.ready[11][1] = t0 + 95;
  vu.ready[11][2] = t0 + 95;
  vu.ready[11][3] = t0 + 95;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[13][0] = t0 + 29;
  vu.ready[13][1] = t0 + 29;
  vu.ready[13][2] = t0 + 29;
  vu.ready[13][3] = t0 + 29;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 94;
  vu.ready[18][0] = t0 + 95;
  vu.ready[18][1] = t0 + 95;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 91;
  vu.ready[19][1] = t0 + 91;
  vu.ready[19][2] = t0 + 91;
  vu.ready[19][3] = t0 + 91;
  vu.ready[20][0] = t1 + 5;
  vu.ready[20][1] = t1 + 5;
  vu.ready[20][2] = t1 + 5;
  vu.ready[20][3] = t1 + 5;
  vu.ready[21][0] = t0 + 34;
  vu.ready[21][1] = t0 + 34;
  vu.ready[21][2] = t0 + 34;
  vu.ready[21][3] = t0 + 30;
  vu.ready[22][0] = t0 + 35;
  vu.ready[22][1] = t0 + 35;
  vu.ready[22][2] = t0 + 35;
  vu.ready[22][3] = t0 + 31;
  vu.ready[23][0] = t0 + 36;
  vu.ready[23][1] = t0 + 36;
  vu.ready[23][2] = t0 + 36;
  vu.ready[23][3] = t0 + 32;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 49;
  vu.ready[26][1] = t0 + 52;
  vu.ready[26][2] = t0 + 56;
  vu.ready[26][3] = t0 + 53;
  vu.ready[27][0] = t0 + 59;
  vu.ready[27][1] = t0 + 62;
  vu.ready[27][2] = t0 + 66;
  vu.ready[27][3] = t0 + 63;
  vu.ready[28][0] = t0 + 69;
  vu.ready[28][1] = t0 + 72;
  vu.ready[28][2] = t0 + 76;
  vu.ready[28][3] = t0 + 73;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 104;
  vu.ready[31][1] = t0 + 104;
  vu.ready[31][2] = t0 + 104;
  vu.ready[31][3] = t0 + 104;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 95u) & 7;
  vu.cycle = t1 + 14;
  rs.pc = 0x13B0;
  rs.cycles = cycles + 118;
  return Vu1Program33Block13B0E0(vu, rs, limit);
}

// 0x1000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 118.
void Vu1Program33Block1000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 118 > limit) return;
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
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
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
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
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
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
  // 0x1050  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 10)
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
  // 0x1068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 13)
  const V r_1068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1068);
  // 0x1070  MADDAy.xyzw ACC, vf02, vf07y | LQ.xyzw vf20, 0(vi04)  (t0 + 14)
  const V lq_1070 = LoadQuad(data, (vi4 & 1023u));
  const V r_1070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1070);
  vf20 = Blend<15>(vf20, lq_1070);
  // 0x1078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 15)
  const V r_1078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1078);
  // 0x1080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 16)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_1080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_1080);
  // 0x1088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 17)
  const V r_1088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1088);
  i_reg = 0x44FFE000u;
  // 0x1090  MADDAy.xyzw ACC, vf02, vf08y | SQ.xyzw vf20, 9(vi04)  (t0 + 18)
  StoreQuad(data, ((vi4 + 9u) & 1023u), vf20);
  const V r_1090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1090);
  // 0x1098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 19)
  const V r_1098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_1098);
  // 0x10A0  MADDw.xyzw vf12, vf04, vf08w | IADDIU vi02, vi00, 0xC  (t0 + 20)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_10A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_10A0);
  // 0x10A8  ADDi.w vf18, vf18, I | ILW.w vi11, 0(vi04)  (t0 + 21)
  vi11 = (LoadWord(data, (vi4 & 1023u), 3)) & 0xFFFFu;
  const V r_10A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_10A8);
  // 0x10B0  ADD.xyzw vf10, vf24, vf05 | SQI.xyzw vf11, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10B0 = Add(vf24, Clamp(vf5));
  vf10 = Blend<15>(vf10, r_10B0);
  // 0x10B8  ADD.xyzw vf11, vf24, vf06 | NOP  (t0 + 23)
  const V r_10B8 = Add(vf24, Clamp(vf6));
  vf11 = Blend<15>(vf11, r_10B8);
  // 0x10C0  ADD.xyzw vf12, vf24, vf07 | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_10C0 = Add(vf24, Clamp(vf7));
  vf12 = Blend<15>(vf12, r_10C0);
  // 0x10C8  ADD.xyzw vf13, vf24, vf08 | LQ.xyzw vf20, 1(vi04)  (t0 + 25)
  const V lq_10C8 = LoadQuad(data, ((vi4 + 1u) & 1023u));
  const V r_10C8 = Add(vf24, Clamp(vf8));
  vf13 = Blend<15>(vf13, r_10C8);
  vf20 = Blend<15>(vf20, lq_10C8);
  // 0x10D0  SUB.yz vf10, vf24, vf10 | LQ.xyzw vf21, 2(vi04)  (t0 + 26)
  const V lq_10D0 = LoadQuad(data, ((vi4 + 2u) & 1023u));
  const V r_10D0 = Sub(vf24, vf10);
  vf10 = Blend<6>(vf10, r_10D0);
  vf21 = Blend<15>(vf21, lq_10D0);
  // 0x10D8  SUB.xz vf11, vf24, vf11 | LQ.xyzw vf22, 3(vi04)  (t0 + 27)
  const V lq_10D8 = LoadQuad(data, ((vi4 + 3u) & 1023u));
  const V r_10D8 = Sub(vf24, vf11);
  vf11 = Blend<10>(vf11, r_10D8);
  vf22 = Blend<15>(vf22, lq_10D8);
  // 0x10E0  SUB.xy vf12, vf24, vf12 | LQ.xyzw vf23, 4(vi04)  (t0 + 28)
  const V lq_10E0 = LoadQuad(data, ((vi4 + 4u) & 1023u));
  const V r_10E0 = Sub(vf24, vf12);
  vf12 = Blend<12>(vf12, r_10E0);
  vf23 = Blend<15>(vf23, lq_10E0);
  // 0x10E8  SUB.xyz vf20, vf20, vf13 | NOP  (t0 + 29)
  const V r_10E8 = Sub(Clamp(vf20), vf13);
  vf20 = Blend<14>(vf20, r_10E8);
  // 0x10F0  SUB.xyz vf21, vf21, vf13 | NOP  (t0 + 30)
  const V r_10F0 = Sub(Clamp(vf21), vf13);
  vf21 = Blend<14>(vf21, r_10F0);
  // 0x10F8  SUB.xyz vf22, vf22, vf13 | NOP  (t0 + 31)
  const V r_10F8 = Sub(Clamp(vf22), vf13);
  vf22 = Blend<14>(vf22, r_10F8);
  // 0x1100  SUB.xyz vf23, vf23, vf13 | NOP  (t0 + 32)
  const V r_1100 = Sub(Clamp(vf23), vf13);
  vf23 = Blend<14>(vf23, r_1100);
  // 0x1108  MULAx.x ACC, vf10, vf20x | NOP  (t0 + 33)
  const V r_1108 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<8>(acc, r_1108);
  // 0x1110  MADDAy.x ACC, vf11, vf20y | NOP  (t0 + 34)
  const V r_1110 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<8>(acc, r_1110);
  // 0x1118  MADDz.x vf25, vf12, vf20z | NOP  (t0 + 35)
  const V r_1118 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<8>(vf25, r_1118);
  // 0x1120  MULAx.y ACC, vf10, vf20x | NOP  (t0 + 36)
  const V r_1120 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<4>(acc, r_1120);
  // 0x1128  MADDAy.y ACC, vf11, vf20y | NOP  (t0 + 37)
  const V r_1128 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<4>(acc, r_1128);
  // 0x1130  MADDz.y vf25, vf12, vf20z | NOP  (t0 + 38)
  const V r_1130 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<4>(vf25, r_1130);
  // 0x1138  MULw.w vf25, vf00, vf20w | NOP  (t0 + 39)
  const V r_1138 = Mul(Vf00(), Broadcast<3>(Clamp(vf20)));
  vf25 = Blend<1>(vf25, r_1138);
  // 0x1140  MULAx.z ACC, vf10, vf20x | NOP  (t0 + 40)
  const V r_1140 = Mul(vf10, Broadcast<0>(vf20));
  acc = Blend<2>(acc, r_1140);
  // 0x1148  MADDAy.z ACC, vf11, vf20y | NOP  (t0 + 41)
  const V r_1148 = Madd(acc, vf11, Broadcast<1>(vf20));
  acc = Blend<2>(acc, r_1148);
  // 0x1150  MADDz.z vf25, vf12, vf20z | NOP  (t0 + 42)
  const V r_1150 = Madd(acc, vf12, Broadcast<2>(vf20));
  vf25 = Blend<2>(vf25, r_1150);
  // 0x1158  MULAx.x ACC, vf10, vf21x | NOP  (t0 + 43)
  const V r_1158 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<8>(acc, r_1158);
  // 0x1160  MADDAy.x ACC, vf11, vf21y | NOP  (t0 + 44)
  const V r_1160 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<8>(acc, r_1160);
  // 0x1168  MADDz.x vf26, vf12, vf21z | NOP  (t0 + 45)
  const V r_1168 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<8>(vf26, r_1168);
  // 0x1170  MULAx.y ACC, vf10, vf21x | SQ.xyzw vf25, 10(vi04)  (t0 + 46)
  StoreQuad(data, ((vi4 + 10u) & 1023u), vf25);
  const V r_1170 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<4>(acc, r_1170);
  // 0x1178  MADDAy.y ACC, vf11, vf21y | NOP  (t0 + 47)
  const V r_1178 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<4>(acc, r_1178);
  // 0x1180  MADDz.y vf26, vf12, vf21z | NOP  (t0 + 48)
  const V r_1180 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<4>(vf26, r_1180);
  // 0x1188  MULw.w vf26, vf00, vf21w | LQ.xyzw vf01, 5(vi04)  (t0 + 49)
  const V lq_1188 = LoadQuad(data, ((vi4 + 5u) & 1023u));
  const V r_1188 = Mul(Vf00(), Broadcast<3>(Clamp(vf21)));
  vf26 = Blend<1>(vf26, r_1188);
  vf1 = Blend<15>(vf1, lq_1188);
  // 0x1190  MULAx.z ACC, vf10, vf21x | LQ.xyzw vf02, 6(vi04)  (t0 + 50)
  const V lq_1190 = LoadQuad(data, ((vi4 + 6u) & 1023u));
  const V r_1190 = Mul(vf10, Broadcast<0>(vf21));
  acc = Blend<2>(acc, r_1190);
  vf2 = Blend<15>(vf2, lq_1190);
  // 0x1198  MADDAy.z ACC, vf11, vf21y | LQ.xyzw vf03, 7(vi04)  (t0 + 51)
  const V lq_1198 = LoadQuad(data, ((vi4 + 7u) & 1023u));
  const V r_1198 = Madd(acc, vf11, Broadcast<1>(vf21));
  acc = Blend<2>(acc, r_1198);
  vf3 = Blend<15>(vf3, lq_1198);
  // 0x11A0  MADDz.z vf26, vf12, vf21z | LQ.xyzw vf04, 8(vi04)  (t0 + 52)
  const V lq_11A0 = LoadQuad(data, ((vi4 + 8u) & 1023u));
  const V r_11A0 = Madd(acc, vf12, Broadcast<2>(vf21));
  vf26 = Blend<2>(vf26, r_11A0);
  vf4 = Blend<15>(vf4, lq_11A0);
  // 0x11A8  MULAx.x ACC, vf10, vf22x | NOP  (t0 + 53)
  const V r_11A8 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<8>(acc, r_11A8);
  // 0x11B0  MADDAy.x ACC, vf11, vf22y | NOP  (t0 + 54)
  const V r_11B0 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<8>(acc, r_11B0);
  // 0x11B8  MADDz.x vf27, vf12, vf22z | NOP  (t0 + 55)
  const V r_11B8 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<8>(vf27, r_11B8);
  // 0x11C0  MULAx.y ACC, vf10, vf22x | SQ.xyzw vf26, 11(vi04)  (t0 + 56)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf26);
  const V r_11C0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<4>(acc, r_11C0);
  // 0x11C8  MADDAy.y ACC, vf11, vf22y | NOP  (t0 + 57)
  const V r_11C8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<4>(acc, r_11C8);
  // 0x11D0  MADDz.y vf27, vf12, vf22z | NOP  (t0 + 58)
  const V r_11D0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<4>(vf27, r_11D0);
  // 0x11D8  MULw.w vf27, vf00, vf22w | SQ.xyzw vf01, 14(vi04)  (t0 + 59)
  StoreQuad(data, ((vi4 + 14u) & 1023u), vf1);
  const V r_11D8 = Mul(Vf00(), Broadcast<3>(Clamp(vf22)));
  vf27 = Blend<1>(vf27, r_11D8);
  // 0x11E0  MULAx.z ACC, vf10, vf22x | SQ.xyzw vf02, 15(vi04)  (t0 + 60)
  StoreQuad(data, ((vi4 + 15u) & 1023u), vf2);
  const V r_11E0 = Mul(vf10, Broadcast<0>(vf22));
  acc = Blend<2>(acc, r_11E0);
  // 0x11E8  MADDAy.z ACC, vf11, vf22y | SQ.xyzw vf03, 16(vi04)  (t0 + 61)
  StoreQuad(data, ((vi4 + 16u) & 1023u), vf3);
  const V r_11E8 = Madd(acc, vf11, Broadcast<1>(vf22));
  acc = Blend<2>(acc, r_11E8);
  // 0x11F0  MADDz.z vf27, vf12, vf22z | SQ.xyzw vf04, 17(vi04)  (t0 + 62)
  StoreQuad(data, ((vi4 + 17u) & 1023u), vf4);
  const V r_11F0 = Madd(acc, vf12, Broadcast<2>(vf22));
  vf27 = Blend<2>(vf27, r_11F0);
  // 0x11F8  MULAx.x ACC, vf10, vf23x | NOP  (t0 + 63)
  const V r_11F8 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<8>(acc, r_11F8);
  // 0x1200  MADDAy.x ACC, vf11, vf23y | NOP  (t0 + 64)
  const V r_1200 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<8>(acc, r_1200);
  // 0x1208  MADDz.x vf28, vf12, vf23z | NOP  (t0 + 65)
  const V r_1208 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<8>(vf28, r_1208);
  // 0x1210  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t0 + 66)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1210 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<4>(acc, r_1210);
  // 0x1218  MADDAy.y ACC, vf11, vf23y | NOP  (t0 + 67)
  const V r_1218 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<4>(acc, r_1218);
  // 0x1220  MADDz.y vf28, vf12, vf23z | NOP  (t0 + 68)
  const V r_1220 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<4>(vf28, r_1220);
  // 0x1228  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t0 + 69)
  const V lq_1228 = LoadQuad(data, (vi2 & 1023u));
  const V r_1228 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1228);
  vf1 = Blend<15>(vf1, lq_1228);
  // 0x1230  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t0 + 70)
  const V lq_1230 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1230 = Mul(vf10, Broadcast<0>(vf23));
  acc = Blend<2>(acc, r_1230);
  vf2 = Blend<15>(vf2, lq_1230);
  // 0x1238  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t0 + 71)
  const V lq_1238 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1238 = Madd(acc, vf11, Broadcast<1>(vf23));
  acc = Blend<2>(acc, r_1238);
  vf3 = Blend<15>(vf3, lq_1238);
  // 0x1240  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t0 + 72)
  const V lq_1240 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1240 = Madd(acc, vf12, Broadcast<2>(vf23));
  vf28 = Blend<2>(vf28, r_1240);
  vf4 = Blend<15>(vf4, lq_1240);
  // 0x1248  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 73)
  const V r_1248 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1248);
  // 0x1250  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 74)
  const V r_1250 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  // 0x1258  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 75)
  const V r_1258 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  // 0x1260  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t0 + 76)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1260 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1260);
  // 0x1268  MULAx.xyzw ACC, vf01, vf06x | NOP  (t0 + 77)
  const V r_1268 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1268);
  // 0x1270  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t0 + 78)
  const V r_1270 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  // 0x1278  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t0 + 79)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1278 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  // 0x1280  MADDw.xyzw vf06, vf04, vf06w | NOP  (t0 + 80)
  const V r_1280 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1280);
  // 0x1288  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t0 + 81)
  const V r_1288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1288);
  i_reg = 0x437F0000u;
  // 0x1290  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t0 + 82)
  const V lq_1290 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  vf1 = Blend<15>(vf1, lq_1290);
  // 0x1298  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t0 + 83)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  vf2 = Blend<15>(vf2, lq_1298);
  // 0x12A0  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t0 + 84)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A0);
  vf3 = Blend<15>(vf3, lq_12A0);
  // 0x12A8  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 85)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf08, (vi03++)  (t0 + 86)
  const V lq_12B0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B0);
  // 0x12B8  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t0 + 87)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12B8 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12B8);
  vf9 = Blend<15>(vf9, lq_12B8);
  // 0x12C0  NOP | LQI.xyzw vf10, (vi03++)  (t0 + 88)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C0);
  // 0x12C8  NOP | LOI 16777216.0  (t0 + 89)
  i_reg = 0x4B800000u;
  // 0x12D0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 90)
  const V r_12D0 = Add(vf17, Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D0);
  i_reg = 0x45000000u;
  // 0x12D8  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t0 + 91)
  const V lq_12D8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12D8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12D8);
  vf11 = Blend<15>(vf11, lq_12D8);
  // 0x12E0  SUB.xyzw vf20, vf00, vf00 | XTOP vi05  (t0 + 92)
  vi5 = (vu.top) & 0xFFFFu;
  const V r_12E0 = Sub(Vf00(), Vf00());
  vf20 = Blend<15>(vf20, r_12E0);
  // 0x12E8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 93)
  const V lq_12E8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12E8);
  // 0x12F0  NOP | IADDIU vi07, vi05, 0x1  (t0 + 94)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x12F8  NOP | ILW.x vi02, 0(vi05)  (t0 + 95)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1300  NOP | IADDIU vi08, vi07, 0x1  (t0 + 96)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x1308  MULAx.xyzw ACC, vf01, vf25x | LOI 128.0  (t0 + 97)
  const V r_1308 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1308);
  i_reg = 0x43000000u;
  // 0x1310  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 98)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1310 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  // 0x1318  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 99)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  // 0x1320  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 100)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1320);
  // 0x1328  ADDi.yw vf20, vf20, I | ILW.w vi10, 0(vi05)  (t0 + 101)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  const V r_1328 = Add(vf20, Splat(0x43000000u));
  vf20 = Blend<5>(vf20, r_1328);
  // 0x1330  NOP | IADDIU vi12, vi05, 0x109  (t0 + 102)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  // 0x1338  NOP | IADD vi06, vi00, vi00  (t0 + 103)
  vi6 = (0u + 0u) & 0xFFFFu;
  const u64 t1 = std::max({t0 + 104, (vu.q_pending ? vu.q_due : 0)});
  // 0x1340  NOP | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_1340 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1348  FTOI0.xyzw vf20, vf20 | IADDIU vi07, vi07, 0x4  (t1 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1350  NOP | FCSET 0x000000  (t1 + 2)
  LandFlags(vu, t1 + 2);
  clip_next = 0x000000u;
  // 0x1358  NOP | ISUBIU vi11, vi11, 0x2  (t1 + 3)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1360  NOP | IADD vi08, vi00, vi00  (t1 + 4)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1368  NOP | LQ.xyzw vf25, 0(vi07)  (t1 + 5)
  const V lq_1368 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1368);
  // 0x1370  NOP | IADD vi09, vi00, vi00  (t1 + 6)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1378  MULq.xyz vf30, vf31, Q | IADD vi01, vi00, vi00  (t1 + 7)
  vi1 = (0u + 0u) & 0xFFFFu;
  q = qn_1340;
  const V r_1378 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_1378);
  // 0x1380  NOP | IADD vi13, vi11, vi00  (t1 + 8)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi13, 0x2  (t1 + 9)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | NOP  (t1 + 10)
  // 0x1398  SUB.xyz vf30, vf30, vf18 | NOP  (t1 + 11)
  const V r_1398 = Sub(vf30, vf18);
  vf30 = Blend<14>(vf30, r_1398);
  // 0x13A0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_13A0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_13A0);
  // 0x13A8  NOP | NOP  (t1 + 13)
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
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_1340;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t0 + 86;
  vu.ready[1][1] = t0 + 86;
  vu.ready[1][2] = t0 + 86;
  vu.ready[1][3] = t0 + 86;
  vu.ready[2][0] = t0 + 87;
  vu.ready[2][1] = t0 + 87;
  vu.ready[2][2] = t0 + 87;
  vu.ready[2][3] = t0 + 87;
  vu.ready[3][0] = t0 + 88;
  vu.ready[3][1] = t0 + 88;
  vu.ready[3][2] = t0 + 88;
  vu.ready[3][3] = t0 + 88;
  vu.ready[4][0] = t0 + 89;
  vu.ready[4][1] = t0 + 89;
  vu.ready[4][2] = t0 + 89;
  vu.ready[4][3] = t0 + 89;
  vu.ready[5][0] = t0 + 80;
  vu.ready[5][1] = t0 + 80;
  vu.ready[5][2] = t0 + 80;
  vu.ready[5][3] = t0 + 80;
  vu.ready[6][0] = t0 + 84;
  vu.ready[6][1] = t0 + 84;
  vu.ready[6][2] = t0 + 84;
  vu.ready[6][3] = t0 + 84;
  vu.ready[7][0] = t0 + 88;
  vu.ready[7][1] = t0 + 88;
  vu.ready[7][2] = t0 + 88;
  vu.ready[7][3] = t0 + 88;
  vu.ready[8][0] = t0 + 90;
  vu.ready[8][1] = t0 + 90;
  vu.ready[8][2] = t0 + 90;
  vu.ready[8][3] = t0 + 90;
  vu.ready[9][0] = t0 + 91;
  vu.ready[9][1] = t0 + 91;
  vu.ready[9][2] = t0 + 91;
  vu.ready[9][3] = t0 + 91;
  vu.ready[10][0] = t0 + 92;
  vu.ready[10][1] = t0 + 92;
  vu.ready[10][2] = t0 + 92;
  vu.ready[10][3] = t0 + 92;
  vu.ready[11][0] = t0 + 95;
  vu.ready[11][1] = t0 + 95;
  vu.ready[11][2] = t0 + 95;
  vu.ready[11][3] = t0 + 95;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[13][0] = t0 + 29;
  vu.ready[13][1] = t0 + 29;
  vu.ready[13][2] = t0 + 29;
  vu.ready[13][3] = t0 + 29;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 94;
  vu.ready[18][0] = t0 + 95;
  vu.ready[18][1] = t0 + 95;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 91;
  vu.ready[19][1] = t0 + 91;
  vu.ready[19][2] = t0 + 91;
  vu.ready[19][3] = t0 + 91;
  vu.ready[20][0] = t1 + 5;
  vu.ready[20][1] = t1 + 5;
  vu.ready[20][2] = t1 + 5;
  vu.ready[20][3] = t1 + 5;
  vu.ready[21][0] = t0 + 34;
  vu.ready[21][1] = t0 + 34;
  vu.ready[21][2] = t0 + 34;
  vu.ready[21][3] = t0 + 30;
  vu.ready[22][0] = t0 + 35;
  vu.ready[22][1] = t0 + 35;
  vu.ready[22][2] = t0 + 35;
  vu.ready[22][3] = t0 + 31;
  vu.ready[23][0] = t0 + 36;
  vu.ready[23][1] = t0 + 36;
  vu.ready[23][2] = t0 + 36;
  vu.ready[23][3] = t0 + 32;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 49;
  vu.ready[26][1] = t0 + 52;
  vu.ready[26][2] = t0 + 56;
  vu.ready[26][3] = t0 + 53;
  vu.ready[27][0] = t0 + 59;
  vu.ready[27][1] = t0 + 62;
  vu.ready[27][2] = t0 + 66;
  vu.ready[27][3] = t0 + 63;
  vu.ready[28][0] = t0 + 69;
  vu.ready[28][1] = t0 + 72;
  vu.ready[28][2] = t0 + 76;
  vu.ready[28][3] = t0 + 73;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 104;
  vu.ready[31][1] = t0 + 104;
  vu.ready[31][2] = t0 + 104;
  vu.ready[31][3] = t0 + 104;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 14;
  rs.pc = 0x13B0;
  rs.cycles = cycles + 118;
  return Vu1Program33Block13B0FastE0(vu, rs, limit);
}

// 0x13B0: the block's plain copy; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF18 VF31.
void Vu1Program33Block13B0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x13B8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x13C0  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t3 + 2)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D0);
  mac_next = Mac<15>(r_13D0);
  macs |= mac_next;
  // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t3 + 3)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D8);
  mac_next = Mac<15>(r_13D8);
  macs |= mac_next;
  // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t3 + 4)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13E0);
  mac_next = Mac<15>(r_13E0);
  macs |= mac_next;
  // 0x13E8  NOP | IOR vi02, vi02, vi09  (t3 + 5)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 6)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_13B8;
  const V r_13F0 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_13F0);
  mac_next = Mac<15>(r_13F0);
  macs |= mac_next;
  // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 7)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1408  NOP | IOR vi09, vi08, vi01  (t3 + 9)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 10)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1410 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1410);
  mac_next = Mac<14>(r_1410);
  macs |= mac_next;
  // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1420);
  mac_next = Mac<15>(r_1420);
  macs |= mac_next;
  // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t3 + 15)
  const bool b_1438 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1438 = clip_next;
  // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1440);
  if (b_1438) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_13B8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[30][0] = t3 + 14;
    vu.ready[30][1] = t3 + 14;
    vu.ready[30][2] = t3 + 14;
    vu.ready[31][0] = t3 + 16;
    vu.ready[31][1] = t3 + 16;
    vu.ready[31][2] = t3 + 16;
    vu.ready[31][3] = t3 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 8u) & 7;
    vu.cycle = t3 + 17;
    rs.pc = 0x13B0;
    rs.cycles = cycles + 19;
    return Vu1Program33Block13B0E0(vu, rs, limit);
  }
  // 0x1448  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1460  NOP | NOP  (t3 + 20)
  // 0x1468  NOP | FCAND vi01, 0x0003E0  (t3 + 21)
  vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x1470  NOP | MTIR vi02, vf21w  (t3 + 22)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1478  NOP | IOR vi09, vi09, vi01  (t3 + 23)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 24)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_1448;
  const V r_1480 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1480);
  mac_next = Mac<15>(r_1480);
  macs |= mac_next;
  // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1490  NOP | IAND vi09, vi09, vi03  (t3 + 26)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1498  NOP | IOR vi02, vi02, vi09  (t3 + 27)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t3 + 28)
  const V r_14A0 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_14A0);
  mac_next = Mac<14>(r_14A0);
  macs |= mac_next;
  // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 29)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14A8);
  mac_next = Mac<15>(r_14A8);
  macs |= mac_next;
  // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t3 + 30)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B0);
  mac_next = Mac<15>(r_14B0);
  macs |= mac_next;
  // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B8);
  mac_next = Mac<15>(r_14B8);
  macs |= mac_next;
  // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14C8 = clip_next;
  // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t3 + 34)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t3 + 35)
  const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_14D8);
  mac_next = Mac<15>(r_14D8);
  macs |= mac_next;
  // 0x14E0  NOP | NOP  (t3 + 36)
  // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t3 + 37)
  vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x14F0  NOP | IOR vi09, vi09, vi01  (t3 + 38)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1500  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 41)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 42)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1518  NOP | MTIR vi02, vf21w  (t3 + 43)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 44)
  const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1520);
  // 0x1528  NOP | IAND vi09, vi09, vi03  (t3 + 45)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  q = qn_14F8;
  const V r_1530 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1530);
  mac_next = Mac<15>(r_1530);
  macs |= mac_next;
  // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t3 + 47)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x1540  NOP | IOR vi02, vi02, vi09  (t3 + 48)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1548  NOP | IOR vi09, vi08, vi01  (t3 + 49)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 50)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1550 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1550);
  mac_next = Mac<14>(r_1550);
  macs |= mac_next;
  // 0x1558  NOP | IOR vi08, vi00, vi01  (t3 + 51)
  vi8 = (0u | vi1) & 0xFFFFu;
  // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t3 + 52)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t3 + 53)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 54)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t3 + 55)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1578 = clip_next;
  // 0x1580  NOP | XGKICK vi04  (t3 + 56)
  vu.Kick(vi4);
  // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 57)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t3 + 58)
  vi4 = (vi4 + 0xBu) & 0xFFFFu;
  // 0x1598  NOP | FCAND vi01, 0x0003E0  (t3 + 59)
  vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15A0  NOP | IADD vi06, vi06, vi01  (t3 + 60)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x15A8  NOP | IOR vi09, vi09, vi01  (t3 + 61)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t3 + 62)
  const bool b_15B0 = (vi6 & 0x8000u) == 0;
  // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t3 + 63)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  if (b_15B0) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 67;
    vu.ready[21][1] = t3 + 67;
    vu.ready[21][2] = t3 + 67;
    vu.ready[21][3] = t3 + 67;
    vu.ready[25][0] = t3 + 48;
    vu.ready[25][1] = t3 + 48;
    vu.ready[25][2] = t3 + 48;
    vu.ready[25][3] = t3 + 48;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 50;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 20u) & 7;
    vu.cycle = t3 + 64;
    rs.pc = 0x15F8;
    rs.cycles = cycles + 66;
    return Vu1Program33Block15F8E0(vu, rs, limit);
  }
  // 0x15C0  NOP | IAND vi09, vi09, vi03  (t3 + 64)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x15C8  NOP | MTIR vi02, vf21w  (t3 + 67)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x15D0  NOP | IOR vi02, vi02, vi09  (t3 + 68)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x15E8  NOP | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  // 0x15F0  NOP | NOP  (t3 + 72)
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_14F8;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[21][0] = t3 + 67;
  vu.ready[21][1] = t3 + 67;
  vu.ready[21][2] = t3 + 67;
  vu.ready[21][3] = t3 + 67;
  vu.ready[25][0] = t3 + 48;
  vu.ready[25][1] = t3 + 48;
  vu.ready[25][2] = t3 + 48;
  vu.ready[25][3] = t3 + 48;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 50;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 20u) & 7;
  vu.cycle = t3 + 73;
  rs.pc = 0x15F8;
  rs.cycles = cycles + 73;
  return Vu1Program33Block15F8E0(vu, rs, limit);
}

// 0x13B0: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x15F8; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program33Block13B0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] u32 branch_target = rs.branch_target;
  [[maybe_unused]] u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  [[maybe_unused]] u32 clip = vu.clip;
  [[maybe_unused]] u32 pushed = 0;
  for (;;) {
    // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t0)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    if (end_pending) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = 0x13B8;
      rs.branch_target = kNoBranch;
      rs.cycles = cycles + 1;
      rs.stop = 1;
      return;
    }
    if (branch_target != kNoBranch) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = branch_target;
      rs.enter_safe = 1;
      rs.branch_target = kNoBranch;
      rs.cycles = cycles + 1;
      return;
    }
    // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t0 + 1)
    const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x13C0  NOP | MTIR vi02, vf21w  (t0 + 2)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t0 + 3)
    vi1 = (clip & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t0 + 4)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13D0);
    mac_next = Mac<15>(r_13D0);
    macs |= mac_next;
    // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t0 + 5)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13D8);
    mac_next = Mac<15>(r_13D8);
    macs |= mac_next;
    // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t0 + 6)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13E0);
    mac_next = Mac<15>(r_13E0);
    macs |= mac_next;
    // 0x13E8  NOP | IOR vi02, vi02, vi09  (t0 + 7)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t0 + 8)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    q = qn_13B8;
    const V r_13F0 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_13F0);
    mac_next = Mac<15>(r_13F0);
    macs |= mac_next;
    // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t0 + 9)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 10)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x1408  NOP | IOR vi09, vi08, vi01  (t0 + 11)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t0 + 12)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    const V r_1410 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_1410);
    mac_next = Mac<14>(r_1410);
    macs |= mac_next;
    // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 13)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t0 + 14)
    vi11 = (vi11 - 0x1u) & 0xFFFFu;
    const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_1420);
    mac_next = Mac<15>(r_1420);
    macs |= mac_next;
    // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t0 + 15)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 16)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t0 + 17)
    const bool b_1438 = vi11 != 0u;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_1438 = clip_next;
    // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t0 + 18)
    const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
    vf25 = Blend<15>(vf25, lq_1440);
    if (b_1438) {
      {
        const u64 head = t0 + 19;
        if (cycles + 92 > limit) {
          Store(vu.regs.vf[21], vf21);
          Store(vu.regs.vf[25], vf25);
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
          vu.q_next = qn_13B8;
          vu.q_due = t0 + 8;
          vu.regs.vi[lifted::kVuQ] = q;
          vu.next_landing = NextLanding(vu);
          vu.ready[21][0] = t0 + 17;
          vu.ready[21][1] = t0 + 17;
          vu.ready[21][2] = t0 + 17;
          vu.ready[21][3] = t0 + 17;
          vu.ready[25][0] = t0 + 22;
          vu.ready[25][1] = t0 + 22;
          vu.ready[25][2] = t0 + 22;
          vu.ready[25][3] = t0 + 22;
          vu.ready[30][0] = t0 + 16;
          vu.ready[30][1] = t0 + 16;
          vu.ready[30][2] = t0 + 16;
          vu.ready[31][0] = t0 + 18;
          vu.ready[31][1] = t0 + 18;
          vu.ready[31][2] = t0 + 18;
          vu.ready[31][3] = t0 + 18;
          vu.mac_next = mac_next;
          vu.status_next = StatusAfter(status0, macs, mac_next);
          LandMac(vu, mac_next, vu.status_next);
          vu.clip_next = clip_next;
          vu.clip = clip_next;
          vu.ring_head = (vu.ring_head + pushed + 8u) & 7;
          vu.cycle = t0 + 19;
          rs.pc = 0x13B0;
          rs.cycles = cycles + 19;
          return;
        }
        clip = c_1438;
        t0 = head;
        cycles += 19;
        pushed += 8u;
        end_pending = false;
        branch_target = kNoBranch;
        continue;
      }
    }
    // 0x1448  NOP | DIV Q, vf00w, vf31w  (t0 + 19)
    const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 20)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t0 + 21)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x1460  NOP | NOP  (t0 + 22)
    // 0x1468  NOP | FCAND vi01, 0x0003E0  (t0 + 23)
    vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x1470  NOP | MTIR vi02, vf21w  (t0 + 24)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x1478  NOP | IOR vi09, vi09, vi01  (t0 + 25)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t0 + 26)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    q = qn_1448;
    const V r_1480 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_1480);
    mac_next = Mac<15>(r_1480);
    macs |= mac_next;
    // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 27)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x1490  NOP | IAND vi09, vi09, vi03  (t0 + 28)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x1498  NOP | IOR vi02, vi02, vi09  (t0 + 29)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t0 + 30)
    const V r_14A0 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_14A0);
    mac_next = Mac<14>(r_14A0);
    macs |= mac_next;
    // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t0 + 31)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14A8);
    mac_next = Mac<15>(r_14A8);
    macs |= mac_next;
    // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t0 + 32)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14B0);
    mac_next = Mac<15>(r_14B0);
    macs |= mac_next;
    // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t0 + 33)
    vi8 = (0u | vi1) & 0xFFFFu;
    const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14B8);
    mac_next = Mac<15>(r_14B8);
    macs |= mac_next;
    // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t0 + 34)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t0 + 35)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_14C8 = clip_next;
    // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t0 + 36)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t0 + 37)
    const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_14D8);
    mac_next = Mac<15>(r_14D8);
    macs |= mac_next;
    // 0x14E0  NOP | NOP  (t0 + 38)
    // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t0 + 39)
    vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x14F0  NOP | IOR vi09, vi09, vi01  (t0 + 40)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t0 + 41)
    const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x1500  NOP | IADD vi06, vi06, vi01  (t0 + 42)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 43)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 44)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x1518  NOP | MTIR vi02, vf21w  (t0 + 45)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t0 + 46)
    const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
    vf25 = Blend<15>(vf25, lq_1520);
    // 0x1528  NOP | IAND vi09, vi09, vi03  (t0 + 47)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t0 + 48)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    q = qn_14F8;
    const V r_1530 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_1530);
    mac_next = Mac<15>(r_1530);
    macs |= mac_next;
    // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t0 + 49)
    vi4 = (vi5 + 0x100u) & 0xFFFFu;
    // 0x1540  NOP | IOR vi02, vi02, vi09  (t0 + 50)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x1548  NOP | IOR vi09, vi08, vi01  (t0 + 51)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t0 + 52)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    const V r_1550 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_1550);
    mac_next = Mac<14>(r_1550);
    macs |= mac_next;
    // 0x1558  NOP | IOR vi08, vi00, vi01  (t0 + 53)
    vi8 = (0u | vi1) & 0xFFFFu;
    // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t0 + 54)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t0 + 55)
    StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
    // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 56)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t0 + 57)
    vi6 = (vi6 - vi13) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_1578 = clip_next;
    // 0x1580  NOP | XGKICK vi04  (t0 + 58)
    vu.Kick(vi4);
    // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 59)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t0 + 60)
    vi4 = (vi4 + 0xBu) & 0xFFFFu;
    // 0x1598  NOP | FCAND vi01, 0x0003E0  (t0 + 61)
    vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x15A0  NOP | IADD vi06, vi06, vi01  (t0 + 62)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x15A8  NOP | IOR vi09, vi09, vi01  (t0 + 63)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t0 + 64)
    const bool b_15B0 = (vi6 & 0x8000u) == 0;
    // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t0 + 65)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    if (b_15B0) {
      // 0x15F8  NOP | NOP  (t0 + 66)
      // 0x1600  NOP | NOP  (t0 + 67)
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.q_next = qn_14F8;
      vu.q_due = t0 + 48;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[21][0] = t0 + 69;
      vu.ready[21][1] = t0 + 69;
      vu.ready[21][2] = t0 + 69;
      vu.ready[21][3] = t0 + 69;
      vu.ready[25][0] = t0 + 50;
      vu.ready[25][1] = t0 + 50;
      vu.ready[25][2] = t0 + 50;
      vu.ready[25][3] = t0 + 50;
      vu.ready[30][0] = t0 + 56;
      vu.ready[30][1] = t0 + 56;
      vu.ready[30][2] = t0 + 56;
      vu.ready[31][0] = t0 + 52;
      vu.ready[31][1] = t0 + 52;
      vu.ready[31][2] = t0 + 52;
      vu.ready[31][3] = t0 + 52;
      vu.mac_next = mac_next;
      vu.status_next = StatusAfter(status0, macs, mac_next);
      LandMac(vu, mac_next, vu.status_next);
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.ring_head = (vu.ring_head + pushed + 20u) & 7;
      vu.cycle = t0 + 68;
      rs.pc = 0x1608;
      rs.cycles = cycles + 68;
      rs.end_pending = 1;
      rs.stop = 1;
      return;
    }
    // 0x15C0  NOP | IAND vi09, vi09, vi03  (t0 + 66)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x15C8  NOP | MTIR vi02, vf21w  (t0 + 69)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x15D0  NOP | IOR vi02, vi02, vi09  (t0 + 70)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 71)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t0 + 72)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x15E8  NOP | XGKICK vi04  (t0 + 73)
    vu.Kick(vi4);
    // 0x15F0  NOP | NOP  (t0 + 74)
    if (cycles + 75 > limit) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.q_next = qn_14F8;
      vu.q_due = t0 + 48;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[21][0] = t0 + 69;
      vu.ready[21][1] = t0 + 69;
      vu.ready[21][2] = t0 + 69;
      vu.ready[21][3] = t0 + 69;
      vu.ready[25][0] = t0 + 50;
      vu.ready[25][1] = t0 + 50;
      vu.ready[25][2] = t0 + 50;
      vu.ready[25][3] = t0 + 50;
      vu.ready[30][0] = t0 + 56;
      vu.ready[30][1] = t0 + 56;
      vu.ready[30][2] = t0 + 56;
      vu.ready[31][0] = t0 + 52;
      vu.ready[31][1] = t0 + 52;
      vu.ready[31][2] = t0 + 52;
      vu.ready[31][3] = t0 + 52;
      vu.mac_next = mac_next;
      vu.status_next = StatusAfter(status0, macs, mac_next);
      LandMac(vu, mac_next, vu.status_next);
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.ring_head = (vu.ring_head + pushed + 20u) & 7;
      vu.cycle = t0 + 75;
      rs.pc = 0x15F8;
      rs.cycles = cycles + 73;
      return;
    }
    // 0x15F8  NOP | NOP  (t0 + 75)
    // 0x1600  NOP | NOP  (t0 + 76)
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t0 + 48;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t0 + 69;
    vu.ready[21][1] = t0 + 69;
    vu.ready[21][2] = t0 + 69;
    vu.ready[21][3] = t0 + 69;
    vu.ready[25][0] = t0 + 50;
    vu.ready[25][1] = t0 + 50;
    vu.ready[25][2] = t0 + 50;
    vu.ready[25][3] = t0 + 50;
    vu.ready[30][0] = t0 + 56;
    vu.ready[30][1] = t0 + 56;
    vu.ready[30][2] = t0 + 56;
    vu.ready[31][0] = t0 + 52;
    vu.ready[31][1] = t0 + 52;
    vu.ready[31][2] = t0 + 52;
    vu.ready[31][3] = t0 + 52;
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + pushed + 20u) & 7;
    vu.cycle = t0 + 77;
    rs.pc = 0x1608;
    rs.cycles = cycles + 75;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
}

// 0x13B0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 73.
// Reads unclamped, as FMAC results of every path into it: VF18 VF31.
void Vu1Program33Block13B0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x13B8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x13C0  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t3 + 2)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D0);
  // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t3 + 3)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D8);
  // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t3 + 4)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13E0);
  // 0x13E8  NOP | IOR vi02, vi02, vi09  (t3 + 5)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 6)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_13B8;
  const V r_13F0 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_13F0);
  // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 7)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1408  NOP | IOR vi09, vi08, vi01  (t3 + 9)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 10)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1410 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1410);
  // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1420);
  // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t3 + 15)
  const bool b_1438 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1438 = clip_next;
  // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1440);
  if (b_1438) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_13B8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[30][0] = t3 + 14;
    vu.ready[30][1] = t3 + 14;
    vu.ready[30][2] = t3 + 14;
    vu.ready[31][0] = t3 + 16;
    vu.ready[31][1] = t3 + 16;
    vu.ready[31][2] = t3 + 16;
    vu.ready[31][3] = t3 + 16;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 17;
    rs.pc = 0x13B0;
    rs.cycles = cycles + 19;
    return Vu1Program33Block13B0FastE0(vu, rs, limit);
  }
  // 0x1448  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1460  NOP | NOP  (t3 + 20)
  // 0x1468  NOP | FCAND vi01, 0x0003E0  (t3 + 21)
  vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x1470  NOP | MTIR vi02, vf21w  (t3 + 22)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1478  NOP | IOR vi09, vi09, vi01  (t3 + 23)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 24)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_1448;
  const V r_1480 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1480);
  // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1490  NOP | IAND vi09, vi09, vi03  (t3 + 26)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1498  NOP | IOR vi02, vi02, vi09  (t3 + 27)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t3 + 28)
  const V r_14A0 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_14A0);
  // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 29)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14A8);
  // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t3 + 30)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B0);
  // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B8);
  // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14C8 = clip_next;
  // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t3 + 34)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t3 + 35)
  const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_14D8);
  // 0x14E0  NOP | NOP  (t3 + 36)
  // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t3 + 37)
  vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x14F0  NOP | IOR vi09, vi09, vi01  (t3 + 38)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1500  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 41)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 42)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1518  NOP | MTIR vi02, vf21w  (t3 + 43)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 44)
  const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1520);
  // 0x1528  NOP | IAND vi09, vi09, vi03  (t3 + 45)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  q = qn_14F8;
  const V r_1530 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1530);
  // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t3 + 47)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x1540  NOP | IOR vi02, vi02, vi09  (t3 + 48)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1548  NOP | IOR vi09, vi08, vi01  (t3 + 49)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 50)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1550 = Sub(vf31, vf18);
  vf30 = Blend<14>(vf30, r_1550);
  // 0x1558  NOP | IOR vi08, vi00, vi01  (t3 + 51)
  vi8 = (0u | vi1) & 0xFFFFu;
  // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t3 + 52)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t3 + 53)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 54)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t3 + 55)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1578 = clip_next;
  // 0x1580  NOP | XGKICK vi04  (t3 + 56)
  vu.Kick(vi4);
  // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 57)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t3 + 58)
  vi4 = (vi4 + 0xBu) & 0xFFFFu;
  // 0x1598  NOP | FCAND vi01, 0x0003E0  (t3 + 59)
  vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15A0  NOP | IADD vi06, vi06, vi01  (t3 + 60)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x15A8  NOP | IOR vi09, vi09, vi01  (t3 + 61)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t3 + 62)
  const bool b_15B0 = (vi6 & 0x8000u) == 0;
  // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t3 + 63)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  if (b_15B0) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 67;
    vu.ready[21][1] = t3 + 67;
    vu.ready[21][2] = t3 + 67;
    vu.ready[21][3] = t3 + 67;
    vu.ready[25][0] = t3 + 48;
    vu.ready[25][1] = t3 + 48;
    vu.ready[25][2] = t3 + 48;
    vu.ready[25][3] = t3 + 48;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 50;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 64;
    rs.pc = 0x15F8;
    rs.cycles = cycles + 66;
    return Vu1Program33Block15F8FastE0(vu, rs, limit);
  }
  // 0x15C0  NOP | IAND vi09, vi09, vi03  (t3 + 64)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x15C8  NOP | MTIR vi02, vf21w  (t3 + 67)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x15D0  NOP | IOR vi02, vi02, vi09  (t3 + 68)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x15E8  NOP | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  // 0x15F0  NOP | NOP  (t3 + 72)
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_14F8;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[21][0] = t3 + 67;
  vu.ready[21][1] = t3 + 67;
  vu.ready[21][2] = t3 + 67;
  vu.ready[21][3] = t3 + 67;
  vu.ready[25][0] = t3 + 48;
  vu.ready[25][1] = t3 + 48;
  vu.ready[25][2] = t3 + 48;
  vu.ready[25][3] = t3 + 48;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 50;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 73;
  rs.pc = 0x15F8;
  rs.cycles = cycles + 73;
  return Vu1Program33Block15F8FastE0(vu, rs, limit);
}

// 0x13B0: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x15F8; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program33Block13B0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] u32 branch_target = rs.branch_target;
  [[maybe_unused]] u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  [[maybe_unused]] u32 clip = vu.clip;
  for (;;) {
    // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t0)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    if (end_pending) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = 0x13B8;
      rs.branch_target = kNoBranch;
      rs.cycles = cycles + 1;
      rs.stop = 1;
      return;
    }
    if (branch_target != kNoBranch) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = branch_target;
      rs.enter_safe = 1;
      rs.branch_target = kNoBranch;
      rs.cycles = cycles + 1;
      return;
    }
    // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t0 + 1)
    const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x13C0  NOP | MTIR vi02, vf21w  (t0 + 2)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t0 + 3)
    vi1 = (clip & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t0 + 4)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13D0);
    // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t0 + 5)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13D8);
    // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t0 + 6)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_13E0);
    // 0x13E8  NOP | IOR vi02, vi02, vi09  (t0 + 7)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t0 + 8)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    q = qn_13B8;
    const V r_13F0 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_13F0);
    // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t0 + 9)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 10)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x1408  NOP | IOR vi09, vi08, vi01  (t0 + 11)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t0 + 12)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    const V r_1410 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_1410);
    // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 13)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t0 + 14)
    vi11 = (vi11 - 0x1u) & 0xFFFFu;
    const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_1420);
    // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t0 + 15)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 16)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t0 + 17)
    const bool b_1438 = vi11 != 0u;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_1438 = clip_next;
    // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t0 + 18)
    const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
    vf25 = Blend<15>(vf25, lq_1440);
    if (b_1438) {
      {
        const u64 head = t0 + 19;
        if (cycles + 92 > limit) {
          Store(vu.regs.vf[21], vf21);
          Store(vu.regs.vf[25], vf25);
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
          vu.q_next = qn_13B8;
          vu.q_due = t0 + 8;
          vu.regs.vi[lifted::kVuQ] = q;
          vu.next_landing = NextLanding(vu);
          vu.ready[21][0] = t0 + 17;
          vu.ready[21][1] = t0 + 17;
          vu.ready[21][2] = t0 + 17;
          vu.ready[21][3] = t0 + 17;
          vu.ready[25][0] = t0 + 22;
          vu.ready[25][1] = t0 + 22;
          vu.ready[25][2] = t0 + 22;
          vu.ready[25][3] = t0 + 22;
          vu.ready[30][0] = t0 + 16;
          vu.ready[30][1] = t0 + 16;
          vu.ready[30][2] = t0 + 16;
          vu.ready[31][0] = t0 + 18;
          vu.ready[31][1] = t0 + 18;
          vu.ready[31][2] = t0 + 18;
          vu.ready[31][3] = t0 + 18;
          vu.clip_next = clip_next;
          vu.clip = clip_next;
          vu.cycle = t0 + 19;
          rs.pc = 0x13B0;
          rs.cycles = cycles + 19;
          return;
        }
        clip = c_1438;
        t0 = head;
        cycles += 19;
        end_pending = false;
        branch_target = kNoBranch;
        continue;
      }
    }
    // 0x1448  NOP | DIV Q, vf00w, vf31w  (t0 + 19)
    const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 20)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t0 + 21)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x1460  NOP | NOP  (t0 + 22)
    // 0x1468  NOP | FCAND vi01, 0x0003E0  (t0 + 23)
    vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x1470  NOP | MTIR vi02, vf21w  (t0 + 24)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x1478  NOP | IOR vi09, vi09, vi01  (t0 + 25)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t0 + 26)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    q = qn_1448;
    const V r_1480 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_1480);
    // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 27)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x1490  NOP | IAND vi09, vi09, vi03  (t0 + 28)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x1498  NOP | IOR vi02, vi02, vi09  (t0 + 29)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t0 + 30)
    const V r_14A0 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_14A0);
    // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t0 + 31)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14A8);
    // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t0 + 32)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14B0);
    // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t0 + 33)
    vi8 = (0u | vi1) & 0xFFFFu;
    const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_14B8);
    // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t0 + 34)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t0 + 35)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_14C8 = clip_next;
    // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t0 + 36)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t0 + 37)
    const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_14D8);
    // 0x14E0  NOP | NOP  (t0 + 38)
    // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t0 + 39)
    vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x14F0  NOP | IOR vi09, vi09, vi01  (t0 + 40)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t0 + 41)
    const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x1500  NOP | IADD vi06, vi06, vi01  (t0 + 42)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 43)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 44)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x1518  NOP | MTIR vi02, vf21w  (t0 + 45)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t0 + 46)
    const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
    vf25 = Blend<15>(vf25, lq_1520);
    // 0x1528  NOP | IAND vi09, vi09, vi03  (t0 + 47)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t0 + 48)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    q = qn_14F8;
    const V r_1530 = Mul(vf31, Splat(q));
    vf31 = Blend<15>(vf31, r_1530);
    // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t0 + 49)
    vi4 = (vi5 + 0x100u) & 0xFFFFu;
    // 0x1540  NOP | IOR vi02, vi02, vi09  (t0 + 50)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x1548  NOP | IOR vi09, vi08, vi01  (t0 + 51)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t0 + 52)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    const V r_1550 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_1550);
    // 0x1558  NOP | IOR vi08, vi00, vi01  (t0 + 53)
    vi8 = (0u | vi1) & 0xFFFFu;
    // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t0 + 54)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t0 + 55)
    StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
    // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 56)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t0 + 57)
    vi6 = (vi6 - vi13) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_1578 = clip_next;
    // 0x1580  NOP | XGKICK vi04  (t0 + 58)
    vu.Kick(vi4);
    // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 59)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t0 + 60)
    vi4 = (vi4 + 0xBu) & 0xFFFFu;
    // 0x1598  NOP | FCAND vi01, 0x0003E0  (t0 + 61)
    vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x15A0  NOP | IADD vi06, vi06, vi01  (t0 + 62)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x15A8  NOP | IOR vi09, vi09, vi01  (t0 + 63)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t0 + 64)
    const bool b_15B0 = (vi6 & 0x8000u) == 0;
    // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t0 + 65)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    if (b_15B0) {
      // 0x15F8  NOP | NOP  (t0 + 66)
      // 0x1600  NOP | NOP  (t0 + 67)
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.q_next = qn_14F8;
      vu.q_due = t0 + 48;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[21][0] = t0 + 69;
      vu.ready[21][1] = t0 + 69;
      vu.ready[21][2] = t0 + 69;
      vu.ready[21][3] = t0 + 69;
      vu.ready[25][0] = t0 + 50;
      vu.ready[25][1] = t0 + 50;
      vu.ready[25][2] = t0 + 50;
      vu.ready[25][3] = t0 + 50;
      vu.ready[30][0] = t0 + 56;
      vu.ready[30][1] = t0 + 56;
      vu.ready[30][2] = t0 + 56;
      vu.ready[31][0] = t0 + 52;
      vu.ready[31][1] = t0 + 52;
      vu.ready[31][2] = t0 + 52;
      vu.ready[31][3] = t0 + 52;
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.cycle = t0 + 68;
      rs.pc = 0x1608;
      rs.cycles = cycles + 68;
      rs.end_pending = 1;
      rs.stop = 1;
      return;
    }
    // 0x15C0  NOP | IAND vi09, vi09, vi03  (t0 + 66)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x15C8  NOP | MTIR vi02, vf21w  (t0 + 69)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x15D0  NOP | IOR vi02, vi02, vi09  (t0 + 70)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 71)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t0 + 72)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x15E8  NOP | XGKICK vi04  (t0 + 73)
    vu.Kick(vi4);
    // 0x15F0  NOP | NOP  (t0 + 74)
    if (cycles + 75 > limit) {
      Store(vu.regs.vf[21], vf21);
      Store(vu.regs.vf[25], vf25);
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
      vu.q_next = qn_14F8;
      vu.q_due = t0 + 48;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[21][0] = t0 + 69;
      vu.ready[21][1] = t0 + 69;
      vu.ready[21][2] = t0 + 69;
      vu.ready[21][3] = t0 + 69;
      vu.ready[25][0] = t0 + 50;
      vu.ready[25][1] = t0 + 50;
      vu.ready[25][2] = t0 + 50;
      vu.ready[25][3] = t0 + 50;
      vu.ready[30][0] = t0 + 56;
      vu.ready[30][1] = t0 + 56;
      vu.ready[30][2] = t0 + 56;
      vu.ready[31][0] = t0 + 52;
      vu.ready[31][1] = t0 + 52;
      vu.ready[31][2] = t0 + 52;
      vu.ready[31][3] = t0 + 52;
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.cycle = t0 + 75;
      rs.pc = 0x15F8;
      rs.cycles = cycles + 73;
      return;
    }
    // 0x15F8  NOP | NOP  (t0 + 75)
    // 0x1600  NOP | NOP  (t0 + 76)
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t0 + 48;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t0 + 69;
    vu.ready[21][1] = t0 + 69;
    vu.ready[21][2] = t0 + 69;
    vu.ready[21][3] = t0 + 69;
    vu.ready[25][0] = t0 + 50;
    vu.ready[25][1] = t0 + 50;
    vu.ready[25][2] = t0 + 50;
    vu.ready[25][3] = t0 + 50;
    vu.ready[30][0] = t0 + 56;
    vu.ready[30][1] = t0 + 56;
    vu.ready[30][2] = t0 + 56;
    vu.ready[31][0] = t0 + 52;
    vu.ready[31][1] = t0 + 52;
    vu.ready[31][2] = t0 + 52;
    vu.ready[31][3] = t0 + 52;
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t0 + 77;
    rs.pc = 0x1608;
    rs.cycles = cycles + 75;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
}

// 0x13B0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 73.
void Vu1Program33Block13B0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x13B8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x13C0  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t3 + 2)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D0);
  // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t3 + 3)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D8);
  // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t3 + 4)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13E0);
  // 0x13E8  NOP | IOR vi02, vi02, vi09  (t3 + 5)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 6)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_13B8;
  const V r_13F0 = Mul(Clamp(vf31), Splat(q));
  vf31 = Blend<15>(vf31, r_13F0);
  // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 7)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1408  NOP | IOR vi09, vi08, vi01  (t3 + 9)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 10)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1410 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1410);
  // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1420);
  // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t3 + 15)
  const bool b_1438 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1438 = clip_next;
  // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1440);
  if (b_1438) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_13B8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[30][0] = t3 + 14;
    vu.ready[30][1] = t3 + 14;
    vu.ready[30][2] = t3 + 14;
    vu.ready[31][0] = t3 + 16;
    vu.ready[31][1] = t3 + 16;
    vu.ready[31][2] = t3 + 16;
    vu.ready[31][3] = t3 + 16;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 17;
    rs.pc = 0x13B0;
    rs.cycles = cycles + 19;
    return Vu1Program33Block13B0FastE0(vu, rs, limit);
  }
  // 0x1448  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1460  NOP | NOP  (t3 + 20)
  // 0x1468  NOP | FCAND vi01, 0x0003E0  (t3 + 21)
  vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x1470  NOP | MTIR vi02, vf21w  (t3 + 22)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1478  NOP | IOR vi09, vi09, vi01  (t3 + 23)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 24)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_1448;
  const V r_1480 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1480);
  // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1490  NOP | IAND vi09, vi09, vi03  (t3 + 26)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1498  NOP | IOR vi02, vi02, vi09  (t3 + 27)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t3 + 28)
  const V r_14A0 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_14A0);
  // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 29)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14A8);
  // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t3 + 30)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B0);
  // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B8);
  // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14C8 = clip_next;
  // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t3 + 34)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t3 + 35)
  const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_14D8);
  // 0x14E0  NOP | NOP  (t3 + 36)
  // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t3 + 37)
  vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x14F0  NOP | IOR vi09, vi09, vi01  (t3 + 38)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1500  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 41)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 42)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1518  NOP | MTIR vi02, vf21w  (t3 + 43)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 44)
  const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1520);
  // 0x1528  NOP | IAND vi09, vi09, vi03  (t3 + 45)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  q = qn_14F8;
  const V r_1530 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1530);
  // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t3 + 47)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x1540  NOP | IOR vi02, vi02, vi09  (t3 + 48)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1548  NOP | IOR vi09, vi08, vi01  (t3 + 49)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 50)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1550 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1550);
  // 0x1558  NOP | IOR vi08, vi00, vi01  (t3 + 51)
  vi8 = (0u | vi1) & 0xFFFFu;
  // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t3 + 52)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t3 + 53)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 54)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t3 + 55)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1578 = clip_next;
  // 0x1580  NOP | XGKICK vi04  (t3 + 56)
  vu.Kick(vi4);
  // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 57)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t3 + 58)
  vi4 = (vi4 + 0xBu) & 0xFFFFu;
  // 0x1598  NOP | FCAND vi01, 0x0003E0  (t3 + 59)
  vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15A0  NOP | IADD vi06, vi06, vi01  (t3 + 60)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x15A8  NOP | IOR vi09, vi09, vi01  (t3 + 61)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t3 + 62)
  const bool b_15B0 = (vi6 & 0x8000u) == 0;
  // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t3 + 63)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  if (b_15B0) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 67;
    vu.ready[21][1] = t3 + 67;
    vu.ready[21][2] = t3 + 67;
    vu.ready[21][3] = t3 + 67;
    vu.ready[25][0] = t3 + 48;
    vu.ready[25][1] = t3 + 48;
    vu.ready[25][2] = t3 + 48;
    vu.ready[25][3] = t3 + 48;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 50;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 64;
    rs.pc = 0x15F8;
    rs.cycles = cycles + 66;
    return Vu1Program33Block15F8FastE0(vu, rs, limit);
  }
  // 0x15C0  NOP | IAND vi09, vi09, vi03  (t3 + 64)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x15C8  NOP | MTIR vi02, vf21w  (t3 + 67)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x15D0  NOP | IOR vi02, vi02, vi09  (t3 + 68)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x15E8  NOP | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  // 0x15F0  NOP | NOP  (t3 + 72)
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_14F8;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[21][0] = t3 + 67;
  vu.ready[21][1] = t3 + 67;
  vu.ready[21][2] = t3 + 67;
  vu.ready[21][3] = t3 + 67;
  vu.ready[25][0] = t3 + 48;
  vu.ready[25][1] = t3 + 48;
  vu.ready[25][2] = t3 + 48;
  vu.ready[25][3] = t3 + 48;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 50;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 73;
  rs.pc = 0x15F8;
  rs.cycles = cycles + 73;
  return Vu1Program33Block15F8FastE0(vu, rs, limit);
}

// 0x13B0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 73.
void Vu1Program33Block13B0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 73 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x13B0  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x13B8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x13B8  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13B8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x13C0  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x13C8  NOP | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x13D0  MULAx.xyzw ACC, vf01, vf25x | IOR vi09, vi09, vi01  (t3 + 2)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_13D0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D0);
  mac_next = Mac<15>(r_13D0);
  macs |= mac_next;
  // 0x13D8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi09, vi09, 0x7FFF  (t3 + 3)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_13D8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13D8);
  mac_next = Mac<15>(r_13D8);
  macs |= mac_next;
  // 0x13E0  MADDAz.xyzw ACC, vf03, vf25z | IAND vi09, vi09, vi03  (t3 + 4)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_13E0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_13E0);
  mac_next = Mac<15>(r_13E0);
  macs |= mac_next;
  // 0x13E8  NOP | IOR vi02, vi02, vi09  (t3 + 5)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x13F0  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 6)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_13B8;
  const V r_13F0 = Mul(Clamp(vf31), Splat(q));
  vf31 = Blend<15>(vf31, r_13F0);
  mac_next = Mac<15>(r_13F0);
  macs |= mac_next;
  // 0x13F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 7)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1400  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1408  NOP | IOR vi09, vi08, vi01  (t3 + 9)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1410  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 10)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1410 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1410);
  mac_next = Mac<14>(r_1410);
  macs |= mac_next;
  // 0x1418  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1420  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_1420 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1420);
  mac_next = Mac<15>(r_1420);
  macs |= mac_next;
  // 0x1428  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1430  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1438  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x13B0  (t3 + 15)
  const bool b_1438 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1438 = clip_next;
  // 0x1440  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_1440 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_1440);
  if (b_1438) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_13B8;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[30][0] = t3 + 14;
    vu.ready[30][1] = t3 + 14;
    vu.ready[30][2] = t3 + 14;
    vu.ready[31][0] = t3 + 16;
    vu.ready[31][1] = t3 + 16;
    vu.ready[31][2] = t3 + 16;
    vu.ready[31][3] = t3 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 8u) & 7;
    vu.cycle = t3 + 17;
    rs.pc = 0x13B0;
    rs.cycles = cycles + 19;
    return Vu1Program33Block13B0E0(vu, rs, limit);
  }
  // 0x1448  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_1448 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1450  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1458  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1460  NOP | NOP  (t3 + 20)
  // 0x1468  NOP | FCAND vi01, 0x0003E0  (t3 + 21)
  vi1 = (c_1438 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x1470  NOP | MTIR vi02, vf21w  (t3 + 22)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1478  NOP | IOR vi09, vi09, vi01  (t3 + 23)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x1480  MULq.xyzw vf31, vf31, Q | IADD vi06, vi06, vi01  (t3 + 24)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  q = qn_1448;
  const V r_1480 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1480);
  mac_next = Mac<15>(r_1480);
  macs |= mac_next;
  // 0x1488  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1490  NOP | IAND vi09, vi09, vi03  (t3 + 26)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1498  NOP | IOR vi02, vi02, vi09  (t3 + 27)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x14A0  SUB.xyz vf30, vf31, vf18 | NOP  (t3 + 28)
  const V r_14A0 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_14A0);
  mac_next = Mac<14>(r_14A0);
  macs |= mac_next;
  // 0x14A8  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 29)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_14A8 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14A8);
  mac_next = Mac<15>(r_14A8);
  macs |= mac_next;
  // 0x14B0  MADDAy.xyzw ACC, vf02, vf25y | IOR vi09, vi08, vi01  (t3 + 30)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14B0 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B0);
  mac_next = Mac<15>(r_14B0);
  macs |= mac_next;
  // 0x14B8  MADDAz.xyzw ACC, vf03, vf25z | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  const V r_14B8 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_14B8);
  mac_next = Mac<15>(r_14B8);
  macs |= mac_next;
  // 0x14C0  CLIPw.xyz vf30, vf18w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x14C8  CLIPw.xyz vf30, vf24w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14C8 = clip_next;
  // 0x14D0  FTOI4.xyzw vf21, vf31 | IOR vi09, vi09, vi10  (t3 + 34)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x14D8  MADDw.xyzw vf31, vf04, vf25w | NOP  (t3 + 35)
  const V r_14D8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_14D8);
  mac_next = Mac<15>(r_14D8);
  macs |= mac_next;
  // 0x14E0  NOP | NOP  (t3 + 36)
  // 0x14E8  NOP | FCAND vi01, 0x0003E0  (t3 + 37)
  vi1 = (c_14C8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x14F0  NOP | IOR vi09, vi09, vi01  (t3 + 38)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x14F8  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_14F8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1500  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x1508  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 41)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x1510  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 42)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1518  NOP | MTIR vi02, vf21w  (t3 + 43)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1520  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 44)
  const V lq_1520 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1520);
  // 0x1528  NOP | IAND vi09, vi09, vi03  (t3 + 45)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1530  MULq.xyzw vf31, vf31, Q | SQ.xyzw vf20, 1(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  q = qn_14F8;
  const V r_1530 = Mul(vf31, Splat(q));
  vf31 = Blend<15>(vf31, r_1530);
  mac_next = Mac<15>(r_1530);
  macs |= mac_next;
  // 0x1538  NOP | IADDIU vi04, vi05, 0x100  (t3 + 47)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x1540  NOP | IOR vi02, vi02, vi09  (t3 + 48)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1548  NOP | IOR vi09, vi08, vi01  (t3 + 49)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  // 0x1550  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi09, vi10  (t3 + 50)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  const V r_1550 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1550);
  mac_next = Mac<14>(r_1550);
  macs |= mac_next;
  // 0x1558  NOP | IOR vi08, vi00, vi01  (t3 + 51)
  vi8 = (0u | vi1) & 0xFFFFu;
  // 0x1560  NOP | ISW.w vi02, 2(vi12)  (t3 + 52)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1568  NOP | SQ.xyzw vf25, 11(vi04)  (t3 + 53)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  // 0x1570  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 54)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1578  CLIPw.xyz vf30, vf24w | ISUB vi06, vi06, vi13  (t3 + 55)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1578 = clip_next;
  // 0x1580  NOP | XGKICK vi04  (t3 + 56)
  vu.Kick(vi4);
  // 0x1588  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 57)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1590  NOP | IADDIU vi04, vi04, 0xB  (t3 + 58)
  vi4 = (vi4 + 0xBu) & 0xFFFFu;
  // 0x1598  NOP | FCAND vi01, 0x0003E0  (t3 + 59)
  vi1 = (c_1578 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15A0  NOP | IADD vi06, vi06, vi01  (t3 + 60)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x15A8  NOP | IOR vi09, vi09, vi01  (t3 + 61)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x15B0  NOP | IBGEZ vi06, 0x15F8  (t3 + 62)
  const bool b_15B0 = (vi6 & 0x8000u) == 0;
  // 0x15B8  FTOI4.xyzw vf21, vf31 | IADDIU vi09, vi09, 0x7FFF  (t3 + 63)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  if (b_15B0) {
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_14F8;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[21][0] = t3 + 67;
    vu.ready[21][1] = t3 + 67;
    vu.ready[21][2] = t3 + 67;
    vu.ready[21][3] = t3 + 67;
    vu.ready[25][0] = t3 + 48;
    vu.ready[25][1] = t3 + 48;
    vu.ready[25][2] = t3 + 48;
    vu.ready[25][3] = t3 + 48;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 50;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 20u) & 7;
    vu.cycle = t3 + 64;
    rs.pc = 0x15F8;
    rs.cycles = cycles + 66;
    return Vu1Program33Block15F8E0(vu, rs, limit);
  }
  // 0x15C0  NOP | IAND vi09, vi09, vi03  (t3 + 64)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x15C8  NOP | MTIR vi02, vf21w  (t3 + 67)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x15D0  NOP | IOR vi02, vi02, vi09  (t3 + 68)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x15D8  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x15E0  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x15E8  NOP | XGKICK vi04  (t3 + 71)
  vu.Kick(vi4);
  // 0x15F0  NOP | NOP  (t3 + 72)
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_14F8;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[21][0] = t3 + 67;
  vu.ready[21][1] = t3 + 67;
  vu.ready[21][2] = t3 + 67;
  vu.ready[21][3] = t3 + 67;
  vu.ready[25][0] = t3 + 48;
  vu.ready[25][1] = t3 + 48;
  vu.ready[25][2] = t3 + 48;
  vu.ready[25][3] = t3 + 48;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 50;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 20u) & 7;
  vu.cycle = t3 + 73;
  rs.pc = 0x15F8;
  rs.cycles = cycles + 73;
  return Vu1Program33Block15F8E0(vu, rs, limit);
}

// 0x15F8: the block's plain copy; cost 2.
void Vu1Program33Block15F8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x15F8  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1600;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.end_pending = 1;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1600  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x1608;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x15F8: its entry copy, for the tail calls of translated predecessors; cost 2.
void Vu1Program33Block15F8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x15F8  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1600;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.end_pending = 1;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1600  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x1608;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x15F8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
void Vu1Program33Block15F8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x15F8  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1600;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.end_pending = 1;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1600  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x1608;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x15F8: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
void Vu1Program33Block15F8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x15F8  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1600;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.end_pending = 1;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1600  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x1608;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program33Code[] = {
    1,
    0x1000, 386,
    0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC, 0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C,
    0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC, 0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE,
    0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC, 0x8000033C, 0x01E610BD, 0x10040040, 0x01E618BE,
    0x81E34B7D, 0x01E6228B, 0x8000033C, 0x01E709BC, 0x01F42000, 0x01E710BD, 0x8000033C, 0x01E718BE,
    0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC, 0x03E4A009, 0x01E810BD, 0x8000033C, 0x01E818BE,
    0x1002000C, 0x01E8230B, 0x082B2000, 0x002094A2, 0x81E35B7D, 0x01E5C2A8, 0x8000033C, 0x01E6C2E8,
    0x81E3637D, 0x01E7C328, 0x01F42001, 0x01E8C368, 0x01F52002, 0x00CAC2AC, 0x01F62003, 0x014BC2EC,
    0x01F72004, 0x018CC32C, 0x8000033C, 0x01CDA52C, 0x8000033C, 0x01CDAD6C, 0x8000033C, 0x01CDB5AC,
    0x8000033C, 0x01CDBDEC, 0x8000033C, 0x011451BC, 0x8000033C, 0x011458BD, 0x8000033C, 0x0114664A,
    0x8000033C, 0x009451BC, 0x8000033C, 0x009458BD, 0x8000033C, 0x0094664A, 0x8000033C, 0x0034065B,
    0x8000033C, 0x005451BC, 0x8000033C, 0x005458BD, 0x8000033C, 0x0054664A, 0x8000033C, 0x011551BC,
    0x8000033C, 0x011558BD, 0x8000033C, 0x0115668A, 0x03E4C80A, 0x009551BC, 0x8000033C, 0x009558BD,
    0x8000033C, 0x0095668A, 0x01E12005, 0x0035069B, 0x01E22006, 0x005551BC, 0x01E32007, 0x005558BD,
    0x01E42008, 0x0055668A, 0x8000033C, 0x011651BC, 0x8000033C, 0x011658BD, 0x8000033C, 0x011666CA,
    0x03E4D00B, 0x009651BC, 0x8000033C, 0x009658BD, 0x8000033C, 0x009666CA, 0x03E4080E, 0x003606DB,
    0x03E4100F, 0x005651BC, 0x03E41810, 0x005658BD, 0x03E42011, 0x005666CA, 0x8000033C, 0x011751BC,
    0x8000033C, 0x011758BD, 0x8000033C, 0x0117670A, 0x03E4D80C, 0x009751BC, 0x8000033C, 0x009758BD,
    0x8000033C, 0x0097670A, 0x01E11000, 0x0037071B, 0x01E21001, 0x005751BC, 0x01E31002, 0x005758BD,
    0x01E41003, 0x0057670A, 0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD, 0x8000033C, 0x01E518BE,
    0x03E4E00D, 0x01E5214B, 0x8000033C, 0x01E609BC, 0x8000033C, 0x01E610BD, 0x10030010, 0x01E618BE,
    0x8000033C, 0x01E6218B, 0x437F0000, 0x81E709BC, 0x81E10B7C, 0x01E710BD, 0x81E20B7C, 0x01E718BE,
    0x81E30B7C, 0x01E721CB, 0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF, 0x81E91B7C, 0x01E09CE2,
    0x81EA1B7C, 0x000002FF, 0x4B800000, 0x800002FF, 0x45000000, 0x80208C62, 0x81EB1B7C, 0x018094A2,
    0x800506BC, 0x01E0052C, 0x01F92801, 0x000002FF, 0x10072801, 0x000002FF, 0x09022800, 0x000002FF,
    0x10083801, 0x000002FF, 0x43000000, 0x81F909BC, 0x11E307FF, 0x01F910BD, 0x800312F4, 0x01F918BE,
    0x10031801, 0x01F927CB, 0x082A2800, 0x00A0A522, 0x100C2909, 0x000002FF, 0x800001B0, 0x000002FF,
    0x81FF03BC, 0x000002FF, 0x10073804, 0x01F4A17C, 0x22000000, 0x000002FF, 0x120B5802, 0x000002FF,
    0x80000230, 0x000002FF, 0x01F93800, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x01C0FF9C,
    0x80005B70, 0x000002FF, 0x100D6802, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01D2F7AC,
    0x01EC0814, 0x000002FF, 0x8000033C, 0x000002FF, 0x03ECA001, 0x000002FF, 0x81FF03BC, 0x000002FF,
    0x8062ABFC, 0x000002FF, 0x240003E0, 0x000002FF, 0x80014A75, 0x01F909BC, 0x11E94FFF, 0x01F910BD,
    0x80034A74, 0x01F918BE, 0x800910B5, 0x000002FF, 0x800131B0, 0x01E0FFDC, 0x10073804, 0x000002FF,
    0x03ECA802, 0x000002FF, 0x80014275, 0x000002FF, 0x800A4A75, 0x01D2FFAC, 0x80010235, 0x01F5F97D,
    0x120B5801, 0x01F927CB, 0x0A226002, 0x000002FF, 0x100C6003, 0x01F2F1FF, 0x520B07EE, 0x01F8F1FF,
    0x01F93800, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x03ECA001, 0x000002FF, 0x10073804, 0x000002FF,
    0x8000033C, 0x000002FF, 0x240003E0, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x80014A75, 0x000002FF,
    0x800131B0, 0x01E0FFDC, 0x11E94FFF, 0x000002FF, 0x80034A74, 0x000002FF, 0x800910B5, 0x000002FF,
    0x8000033C, 0x01D2FFAC, 0x03ECA802, 0x01F909BC, 0x80014275, 0x01F910BD, 0x80010235, 0x01F918BE,
    0x0A226002, 0x01F2F1FF, 0x100C6003, 0x01F8F1FF, 0x800A4A75, 0x01F5F97D, 0x8000033C, 0x01F927CB,
    0x8000033C, 0x000002FF, 0x240003E0, 0x000002FF, 0x80014A75, 0x000002FF, 0x81FF03BC, 0x000002FF,
    0x800131B0, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x03ECA802, 0x000002FF, 0x8062ABFC, 0x000002FF,
    0x01F92800, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA001, 0x01E0FFDC, 0x10042900, 0x000002FF,
    0x800910B5, 0x000002FF, 0x80014275, 0x000002FF, 0x800A4A75, 0x01D2FFAC, 0x80010235, 0x000002FF,
    0x0A226002, 0x000002FF, 0x03E4C80B, 0x000002FF, 0x100C6003, 0x01F2F1FF, 0x800D31B1, 0x01F8F1FF,
    0x800026FC, 0x000002FF, 0x03ECA001, 0x000002FF, 0x1004200B, 0x000002FF, 0x240003E0, 0x000002FF,
    0x800131B0, 0x000002FF, 0x80014A75, 0x000002FF, 0x5E003008, 0x000002FF, 0x11E94FFF, 0x01F5F97D,
    0x80034A74, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x800910B5, 0x000002FF, 0x03ECA802, 0x000002FF,
    0x0A226002, 0x000002FF, 0x800026FC, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF,
    0x8000033C, 0x000002FF,
};

const u32 kVu1Program33Starts[] = {0x1000, 0x13B0, 0x15F8};
const zo2zori::VuBlock kVu1Program33Blocks[] = {
    Vu1Program33Block1000,
    Vu1Program33Block13B0,
    Vu1Program33Block15F8,
};
const u8 kVu1Program33Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program33SafeBlocks[] = {
    Vu1Program33Block1000,
    Vu1Program33Block13B0Safe,
    Vu1Program33Block15F8,
};
const zo2zori::VuBlock kVu1Program33FastBlocks[] = {
    Vu1Program33Block1000Fast,
    Vu1Program33Block13B0Fast,
    Vu1Program33Block15F8Fast,
};
const zo2zori::VuBlock kVu1Program33FastSafeBlocks[] = {
    Vu1Program33Block1000Fast,
    Vu1Program33Block13B0FastSafe,
    Vu1Program33Block15F8Fast,
};

}  // namespace vu_generated
