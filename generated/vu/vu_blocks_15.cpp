// VU1 program 15 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_15.h"

#include <algorithm>

#include "generated/vu/vu_blocks_2.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x00A0: the block's plain copy; cost 51.
void Vu1Program15Block00A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 51 > limit) return;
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
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[4][0], vu.ready[4][1], vu.ready[4][2], vu.ready[4][3], vu.ready[8][3], vu.ready[11][0], vu.ready[11][1], vu.ready[11][2], vu.ready[11][3]});
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t1)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(Clamp(acc), Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  mac_next = Mac<15>(r_00A0);
  macs |= mac_next;
  const u32 m_00A0 = mac_next, o_00A0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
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
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[12][0] = t1 + 4;
    vu.ready[12][1] = t1 + 4;
    vu.ready[12][2] = t1 + 4;
    vu.ready[12][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_00A0, StatusAfter(status0, o_00A0, m_00A0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x00A8;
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
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[12][0] = t1 + 4;
    vu.ready[12][1] = t1 + 4;
    vu.ready[12][2] = t1 + 4;
    vu.ready[12][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_00A0, StatusAfter(status0, o_00A0, m_00A0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[18][3]});
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t2)
  const V r_00A8 = Add(Clamp(vf18), Clamp(Splat(i_reg)));
  vf18 = Blend<1>(vf18, r_00A8);
  mac_next = Mac<1>(r_00A8);
  macs |= mac_next;
  // 0x00B0  NOP | NOP  (t2 + 1)
  // 0x00B8  NOP | NOP  (t2 + 2)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t2 + 3)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t2 + 4)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t2 + 5)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t2 + 6)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t2 + 7)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t2 + 8)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t2 + 9)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t2 + 10)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t2 + 11)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  mac_next = Mac<15>(r_0100);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t2 + 12)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t2 + 13)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t2 + 14)
  const V r_0118 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  mac_next = Mac<1>(r_0118);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t2 + 15)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  mac_next = Mac<12>(r_0120);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t2 + 16)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t2 + 17)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t2 + 18)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t2 + 19)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t2 + 20)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t2 + 21)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  mac_next = Mac<15>(r_0150);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t2 + 22)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  mac_next = Mac<15>(r_0158);
  macs |= mac_next;
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t2 + 23)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  mac_next = Mac<15>(r_0160);
  macs |= mac_next;
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t2 + 24)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t2 + 25)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t2 + 26)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  mac_next = Mac<15>(r_0178);
  macs |= mac_next;
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t2 + 27)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  mac_next = Mac<15>(r_0180);
  macs |= mac_next;
  const u64 t3 = std::max({t2 + 28, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t3)
  LandQp(vu, t3);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  mac_next = Mac<15>(r_0188);
  macs |= mac_next;
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t3 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t3 + 2)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t3 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t3 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  mac_next = Mac<14>(r_01C0);
  macs |= mac_next;
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t3 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t3 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t3 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t3 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_01E0);
  mac_next = Mac<14>(r_01E0);
  macs |= mac_next;
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t3 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t3 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t3 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t3 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t3 + 17)
  // 0x0218  NOP | NOP  (t3 + 18)
  // 0x0220  NOP | LOI 1.0  (t3 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t3 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t3 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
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
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_0188;
  vu.q_due = t3 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t2 + 10;
  vu.ready[1][1] = t2 + 10;
  vu.ready[1][2] = t2 + 10;
  vu.ready[1][3] = t2 + 10;
  vu.ready[2][0] = t2 + 11;
  vu.ready[2][1] = t2 + 11;
  vu.ready[2][2] = t2 + 11;
  vu.ready[2][3] = t2 + 11;
  vu.ready[3][0] = t2 + 12;
  vu.ready[3][1] = t2 + 12;
  vu.ready[3][2] = t2 + 12;
  vu.ready[3][3] = t2 + 12;
  vu.ready[4][0] = t2 + 13;
  vu.ready[4][1] = t2 + 13;
  vu.ready[4][2] = t2 + 13;
  vu.ready[4][3] = t2 + 13;
  vu.ready[8][0] = t2 + 14;
  vu.ready[8][1] = t2 + 14;
  vu.ready[8][2] = t2 + 14;
  vu.ready[8][3] = t2 + 14;
  vu.ready[9][0] = t2 + 15;
  vu.ready[9][1] = t2 + 15;
  vu.ready[9][2] = t2 + 15;
  vu.ready[9][3] = t2 + 15;
  vu.ready[10][0] = t2 + 16;
  vu.ready[10][1] = t2 + 16;
  vu.ready[10][2] = t2 + 16;
  vu.ready[10][3] = t2 + 16;
  vu.ready[11][0] = t2 + 19;
  vu.ready[11][1] = t2 + 19;
  vu.ready[11][2] = t2 + 19;
  vu.ready[11][3] = t2 + 19;
  vu.ready[12][0] = t3 + 16;
  vu.ready[12][1] = t3 + 16;
  vu.ready[12][2] = t3 + 16;
  vu.ready[12][3] = t3 + 16;
  vu.ready[17][3] = t2 + 18;
  vu.ready[18][0] = t2 + 19;
  vu.ready[18][1] = t2 + 19;
  vu.ready[18][3] = t2 + 4;
  vu.ready[19][0] = t2 + 15;
  vu.ready[19][1] = t2 + 15;
  vu.ready[19][2] = t2 + 15;
  vu.ready[19][3] = t2 + 15;
  vu.ready[22][0] = t3 + 8;
  vu.ready[22][1] = t3 + 8;
  vu.ready[22][2] = t3 + 8;
  vu.ready[22][3] = t3 + 8;
  vu.ready[25][0] = t3 + 9;
  vu.ready[25][1] = t3 + 9;
  vu.ready[25][2] = t3 + 9;
  vu.ready[25][3] = t3 + 9;
  vu.ready[26][0] = t3 + 10;
  vu.ready[26][1] = t3 + 10;
  vu.ready[26][2] = t3 + 10;
  vu.ready[26][3] = t3 + 10;
  vu.ready[27][0] = t3 + 7;
  vu.ready[27][1] = t3 + 7;
  vu.ready[27][2] = t3 + 7;
  vu.ready[27][3] = t3 + 7;
  vu.ready[28][0] = t3 + 8;
  vu.ready[28][1] = t3 + 8;
  vu.ready[28][2] = t3 + 8;
  vu.ready[28][3] = t3 + 8;
  vu.ready[30][0] = t3 + 15;
  vu.ready[30][1] = t3 + 15;
  vu.ready[30][2] = t3 + 15;
  vu.ready[31][0] = t2 + 28;
  vu.ready[31][1] = t2 + 28;
  vu.ready[31][2] = t2 + 28;
  vu.ready[31][3] = t2 + 28;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 16u) & 7;
  vu.cycle = t3 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 51;
  return Vu1Program15Block0238E0(vu, rs, limit);
}

// 0x00A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 51.
void Vu1Program15Block00A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 51 > limit) return;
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
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[4][0], vu.ready[4][1], vu.ready[4][2], vu.ready[4][3], vu.ready[8][3], vu.ready[11][0], vu.ready[11][1], vu.ready[11][2], vu.ready[11][3]});
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t1)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(Clamp(acc), Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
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
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[12][0] = t1 + 4;
    vu.ready[12][1] = t1 + 4;
    vu.ready[12][2] = t1 + 4;
    vu.ready[12][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = 0x00A8;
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
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[12][0] = t1 + 4;
    vu.ready[12][1] = t1 + 4;
    vu.ready[12][2] = t1 + 4;
    vu.ready[12][3] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[18][3]});
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t2)
  const V r_00A8 = Add(Clamp(vf18), Clamp(Splat(i_reg)));
  vf18 = Blend<1>(vf18, r_00A8);
  // 0x00B0  NOP | NOP  (t2 + 1)
  // 0x00B8  NOP | NOP  (t2 + 2)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t2 + 3)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t2 + 4)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t2 + 5)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t2 + 6)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t2 + 7)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t2 + 8)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t2 + 9)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t2 + 10)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t2 + 11)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t2 + 12)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t2 + 13)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t2 + 14)
  const V r_0118 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t2 + 15)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t2 + 16)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t2 + 17)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t2 + 18)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t2 + 19)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t2 + 20)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t2 + 21)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t2 + 22)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t2 + 23)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t2 + 24)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t2 + 25)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t2 + 26)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t2 + 27)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  const u64 t3 = std::max({t2 + 28, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t3)
  LandQp(vu, t3);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t3 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t3 + 2)
  LandFlags(vu, t3 + 2);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t3 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t3 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t3 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t3 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t3 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t3 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_01E0);
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t3 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t3 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t3 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t3 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t3 + 17)
  // 0x0218  NOP | NOP  (t3 + 18)
  // 0x0220  NOP | LOI 1.0  (t3 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t3 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t3 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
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
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_0188;
  vu.q_due = t3 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t2 + 10;
  vu.ready[1][1] = t2 + 10;
  vu.ready[1][2] = t2 + 10;
  vu.ready[1][3] = t2 + 10;
  vu.ready[2][0] = t2 + 11;
  vu.ready[2][1] = t2 + 11;
  vu.ready[2][2] = t2 + 11;
  vu.ready[2][3] = t2 + 11;
  vu.ready[3][0] = t2 + 12;
  vu.ready[3][1] = t2 + 12;
  vu.ready[3][2] = t2 + 12;
  vu.ready[3][3] = t2 + 12;
  vu.ready[4][0] = t2 + 13;
  vu.ready[4][1] = t2 + 13;
  vu.ready[4][2] = t2 + 13;
  vu.ready[4][3] = t2 + 13;
  vu.ready[8][0] = t2 + 14;
  vu.ready[8][1] = t2 + 14;
  vu.ready[8][2] = t2 + 14;
  vu.ready[8][3] = t2 + 14;
  vu.ready[9][0] = t2 + 15;
  vu.ready[9][1] = t2 + 15;
  vu.ready[9][2] = t2 + 15;
  vu.ready[9][3] = t2 + 15;
  vu.ready[10][0] = t2 + 16;
  vu.ready[10][1] = t2 + 16;
  vu.ready[10][2] = t2 + 16;
  vu.ready[10][3] = t2 + 16;
  vu.ready[11][0] = t2 + 19;
  vu.ready[11][1] = t2 + 19;
  vu.ready[11][2] = t2 + 19;
  vu.ready[11][3] = t2 + 19;
  vu.ready[12][0] = t3 + 16;
  vu.ready[12][1] = t3 + 16;
  vu.ready[12][2] = t3 + 16;
  vu.ready[12][3] = t3 + 16;
  vu.ready[17][3] = t2 + 18;
  vu.ready[18][0] = t2 + 19;
  vu.ready[18][1] = t2 + 19;
  vu.ready[18][3] = t2 + 4;
  vu.ready[19][0] = t2 + 15;
  vu.ready[19][1] = t2 + 15;
  vu.ready[19][2] = t2 + 15;
  vu.ready[19][3] = t2 + 15;
  vu.ready[22][0] = t3 + 8;
  vu.ready[22][1] = t3 + 8;
  vu.ready[22][2] = t3 + 8;
  vu.ready[22][3] = t3 + 8;
  vu.ready[25][0] = t3 + 9;
  vu.ready[25][1] = t3 + 9;
  vu.ready[25][2] = t3 + 9;
  vu.ready[25][3] = t3 + 9;
  vu.ready[26][0] = t3 + 10;
  vu.ready[26][1] = t3 + 10;
  vu.ready[26][2] = t3 + 10;
  vu.ready[26][3] = t3 + 10;
  vu.ready[27][0] = t3 + 7;
  vu.ready[27][1] = t3 + 7;
  vu.ready[27][2] = t3 + 7;
  vu.ready[27][3] = t3 + 7;
  vu.ready[28][0] = t3 + 8;
  vu.ready[28][1] = t3 + 8;
  vu.ready[28][2] = t3 + 8;
  vu.ready[28][3] = t3 + 8;
  vu.ready[30][0] = t3 + 15;
  vu.ready[30][1] = t3 + 15;
  vu.ready[30][2] = t3 + 15;
  vu.ready[31][0] = t2 + 28;
  vu.ready[31][1] = t2 + 28;
  vu.ready[31][2] = t2 + 28;
  vu.ready[31][3] = t2 + 28;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 51;
  return Vu1Program15Block0238FastE0(vu, rs, limit);
}

// 0x0238: the block's plain copy; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF19 VF31.
void Vu1Program15Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 77 > limit) return;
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
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  // 0x0238  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x0240;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x0240  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0240 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x0248  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0250  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_0250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0250);
  mac_next = Mac<15>(r_0250);
  macs |= mac_next;
  // 0x0258  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 2)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_0258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0258);
  mac_next = Mac<15>(r_0258);
  macs |= mac_next;
  // 0x0260  MADDAz.xyzw ACC, vf03, vf25z | IADDIU vi07, vi07, 0x4  (t3 + 3)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_0260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0260);
  mac_next = Mac<15>(r_0260);
  macs |= mac_next;
  // 0x0268  NOP | IOR vi09, vi09, vi01  (t3 + 4)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x0270  FTOI0.xyzw vf20, vf28 | IADD vi06, vi06, vi01  (t3 + 5)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0278  MULq.xyz vf31, vf31, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 6)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  q = qn_0240;
  const V r_0278 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0278);
  mac_next = Mac<14>(r_0278);
  macs |= mac_next;
  // 0x0280  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 7)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_0280 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_0280);
  mac_next = Mac<1>(r_0280);
  macs |= mac_next;
  // 0x0288  MULq.xyz vf29, vf27, Q | IOR vi02, vi02, vi09  (t3 + 8)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_0288 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_0288);
  mac_next = Mac<14>(r_0288);
  macs |= mac_next;
  // 0x0290  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 9)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x0298  SUB.xyz vf30, vf31, vf18 | LQ.xyzw vf27, -2(vi07)  (t3 + 10)
  const V lq_0298 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  const V r_0298 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_0298);
  mac_next = Mac<14>(r_0298);
  macs |= mac_next;
  vf27 = Blend<15>(vf27, lq_0298);
  // 0x02A0  FTOI4.xyzw vf21, vf31 | LQ.xyzw vf28, -1(vi07)  (t3 + 11)
  const V lq_02A0 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  vf28 = Blend<15>(vf28, lq_02A0);
  // 0x02A8  MADDw.xyzw vf31, vf04, vf25w | IOR vi09, vi08, vi01  (t3 + 12)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_02A8);
  mac_next = Mac<15>(r_02A8);
  macs |= mac_next;
  // 0x02B0  NOP | IOR vi09, vi09, vi10  (t3 + 13)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  // 0x02B8  CLIPw.xyz vf30, vf18w | IOR vi08, vi00, vi01  (t3 + 14)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x02C0  CLIPw.xyz vf30, vf24w | ISUBIU vi11, vi11, 0x1  (t3 + 15)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_02C0 = clip_next;
  // 0x02C8  NOP | ISW.w vi02, 2(vi12)  (t3 + 16)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x02D0  NOP | IADDIU vi12, vi12, 0x3  (t3 + 17)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x02D8  NOP | IBNE vi11, vi00, 0x0238  (t3 + 18)
  const bool b_02D8 = vi11 != 0u;
  // 0x02E0  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 19)
  const V lq_02E0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_02E0);
  if (b_02D8) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_0240;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 9;
    vu.ready[20][1] = t3 + 9;
    vu.ready[20][2] = t3 + 9;
    vu.ready[20][3] = t3 + 9;
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 23;
    vu.ready[25][1] = t3 + 23;
    vu.ready[25][2] = t3 + 23;
    vu.ready[25][3] = t3 + 23;
    vu.ready[27][0] = t3 + 14;
    vu.ready[27][1] = t3 + 14;
    vu.ready[27][2] = t3 + 14;
    vu.ready[27][3] = t3 + 14;
    vu.ready[28][0] = t3 + 15;
    vu.ready[28][1] = t3 + 15;
    vu.ready[28][2] = t3 + 15;
    vu.ready[28][3] = t3 + 15;
    vu.ready[29][0] = t3 + 12;
    vu.ready[29][1] = t3 + 12;
    vu.ready[29][2] = t3 + 12;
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
    vu.ring_head = (vu.ring_head + 10u) & 7;
    vu.cycle = t3 + 20;
    rs.pc = 0x0238;
    rs.cycles = cycles + 22;
    return Vu1Program15Block0238E0(vu, rs, limit);
  }
  // 0x02E8  NOP | DIV Q, vf00w, vf31w  (t3 + 20)
  const u32 qn_02E8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x02F0  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 21)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x02F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 22)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0300  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 23)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_0300 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0300);
  mac_next = Mac<15>(r_0300);
  macs |= mac_next;
  // 0x0308  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 24)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_0308 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0308);
  mac_next = Mac<15>(r_0308);
  macs |= mac_next;
  // 0x0310  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 25)
  vi1 = (c_02C0 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_0310 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0310);
  mac_next = Mac<15>(r_0310);
  macs |= mac_next;
  // 0x0318  NOP | MTIR vi02, vf21w  (t3 + 26)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0320  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 27)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_02E8;
  const V r_0320 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0320);
  mac_next = Mac<14>(r_0320);
  macs |= mac_next;
  // 0x0328  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 28)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_0328 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_0328);
  mac_next = Mac<14>(r_0328);
  macs |= mac_next;
  // 0x0330  NOP | IADD vi06, vi06, vi01  (t3 + 29)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x0338  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 30)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_0338 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_0338);
  mac_next = Mac<1>(r_0338);
  macs |= mac_next;
  // 0x0340  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 31)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_0340 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_0340);
  mac_next = Mac<14>(r_0340);
  macs |= mac_next;
  // 0x0348  NOP | IOR vi09, vi01, vi08  (t3 + 32)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x0350  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 33)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0358  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 34)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x0360  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 35)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_0360 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0360);
  mac_next = Mac<15>(r_0360);
  macs |= mac_next;
  // 0x0368  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 36)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0370  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 37)
  const V lq_0370 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0370 = clip_next;
  vf27 = Blend<15>(vf27, lq_0370);
  // 0x0378  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_0378 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x0380  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 40)
  const V lq_0380 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_0380);
  // 0x0388  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 41)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x0390  NOP | FCAND vi01, 0x0003E0  (t3 + 42)
  vi1 = (c_0370 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0398  NOP | IADD vi06, vi06, vi01  (t3 + 43)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x03A0  NOP | IOR vi09, vi09, vi01  (t3 + 44)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x03A8  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 45)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x03B0  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_0378;
  const V r_03B0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_03B0);
  mac_next = Mac<14>(r_03B0);
  macs |= mac_next;
  // 0x03B8  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 47)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_03B8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_03B8);
  mac_next = Mac<14>(r_03B8);
  macs |= mac_next;
  // 0x03C0  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 48)
  const V lq_03C0 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_03C0);
  // 0x03C8  NOP | IAND vi09, vi09, vi03  (t3 + 49)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x03D0  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 50)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_03D0 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_03D0);
  mac_next = Mac<14>(r_03D0);
  macs |= mac_next;
  // 0x03D8  NOP | IADDIU vi04, vi05, 0x100  (t3 + 51)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x03E0  NOP | IOR vi02, vi02, vi09  (t3 + 52)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x03E8  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 53)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_03E8 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_03E8);
  mac_next = Mac<1>(r_03E8);
  macs |= mac_next;
  // 0x03F0  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 54)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x03F8  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 55)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_03F8 = clip_next;
  // 0x0400  NOP | ISW.w vi02, 2(vi12)  (t3 + 56)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x0408  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 57)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x0410  NOP | IADDIU vi12, vi12, 0x3  (t3 + 58)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x0418  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 59)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0420  NOP | XGKICK vi04  (t3 + 60)
  vu.Kick(vi4);
  // 0x0428  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 61)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x0430  NOP | IADDIU vi04, vi04, 0x6  (t3 + 62)
  vi4 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x0438  NOP | FCAND vi01, 0x0003E0  (t3 + 63)
  vi1 = (c_03F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0440  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 64)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x0448  NOP | IOR vi09, vi09, vi01  (t3 + 65)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x0450  NOP | IBGEZ vi06, 0x04A0  (t3 + 66)
  const bool b_0450 = (vi6 & 0x8000u) == 0;
  // 0x0458  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 67)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_0450) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_0378;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 63;
    vu.ready[20][1] = t3 + 63;
    vu.ready[20][2] = t3 + 63;
    vu.ready[20][3] = t3 + 63;
    vu.ready[21][0] = t3 + 68;
    vu.ready[21][1] = t3 + 68;
    vu.ready[21][2] = t3 + 68;
    vu.ready[21][3] = t3 + 68;
    vu.ready[25][0] = t3 + 52;
    vu.ready[25][1] = t3 + 52;
    vu.ready[25][2] = t3 + 52;
    vu.ready[25][3] = t3 + 52;
    vu.ready[27][0] = t3 + 41;
    vu.ready[27][1] = t3 + 41;
    vu.ready[27][2] = t3 + 41;
    vu.ready[27][3] = t3 + 41;
    vu.ready[28][0] = t3 + 44;
    vu.ready[28][1] = t3 + 44;
    vu.ready[28][2] = t3 + 44;
    vu.ready[28][3] = t3 + 44;
    vu.ready[29][0] = t3 + 51;
    vu.ready[29][1] = t3 + 51;
    vu.ready[29][2] = t3 + 51;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 57;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 26u) & 7;
    vu.cycle = t3 + 68;
    rs.pc = 0x04A0;
    rs.cycles = cycles + 69;
    return Vu1Program15Block04A0E0(vu, rs, limit);
  }
  // 0x0460  NOP | IAND vi09, vi09, vi03  (t3 + 68)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x0468  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x0470  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 70)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x0478  NOP | MTIR vi02, vf21w  (t3 + 71)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0480  NOP | IOR vi02, vi02, vi09  (t3 + 72)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x0488  NOP | ISW.w vi02, 2(vi12)  (t3 + 73)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x0490  NOP | XGKICK vi04  (t3 + 74)
  vu.Kick(vi4);
  // 0x0498  NOP | NOP  (t3 + 75)
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_0378;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 63;
  vu.ready[20][1] = t3 + 63;
  vu.ready[20][2] = t3 + 63;
  vu.ready[20][3] = t3 + 63;
  vu.ready[21][0] = t3 + 68;
  vu.ready[21][1] = t3 + 68;
  vu.ready[21][2] = t3 + 68;
  vu.ready[21][3] = t3 + 68;
  vu.ready[25][0] = t3 + 52;
  vu.ready[25][1] = t3 + 52;
  vu.ready[25][2] = t3 + 52;
  vu.ready[25][3] = t3 + 52;
  vu.ready[27][0] = t3 + 41;
  vu.ready[27][1] = t3 + 41;
  vu.ready[27][2] = t3 + 41;
  vu.ready[27][3] = t3 + 41;
  vu.ready[28][0] = t3 + 44;
  vu.ready[28][1] = t3 + 44;
  vu.ready[28][2] = t3 + 44;
  vu.ready[28][3] = t3 + 44;
  vu.ready[29][0] = t3 + 51;
  vu.ready[29][1] = t3 + 51;
  vu.ready[29][2] = t3 + 51;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 57;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 26u) & 7;
  vu.cycle = t3 + 76;
  rs.pc = 0x04A0;
  rs.cycles = cycles + 77;
  return Vu1Program15Block04A0E0(vu, rs, limit);
}

// 0x0238: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238E0.
void Vu1Program15Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238E0(vu, rs, limit); }

// 0x0238: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 77.
// Reads unclamped, as FMAC results of every path into it: VF19 VF31.
void Vu1Program15Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 77 > limit) return;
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
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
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
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[20][0], vu.ready[20][1], vu.ready[20][2], vu.ready[20][3]});
  // 0x0238  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  if (end_pending) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    rs.pc = 0x0240;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
  const u64 t2 = std::max({t1 + 1, vu.ready[31][3], (vu.q_pending ? vu.q_due : 0)});
  // 0x0240  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0240 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x0248  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0250  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_0250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0250);
  // 0x0258  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 2)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_0258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0258);
  // 0x0260  MADDAz.xyzw ACC, vf03, vf25z | IADDIU vi07, vi07, 0x4  (t3 + 3)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_0260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0260);
  // 0x0268  NOP | IOR vi09, vi09, vi01  (t3 + 4)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x0270  FTOI0.xyzw vf20, vf28 | IADD vi06, vi06, vi01  (t3 + 5)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0278  MULq.xyz vf31, vf31, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 6)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  q = qn_0240;
  const V r_0278 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0278);
  // 0x0280  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 7)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_0280 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_0280);
  // 0x0288  MULq.xyz vf29, vf27, Q | IOR vi02, vi02, vi09  (t3 + 8)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_0288 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_0288);
  // 0x0290  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 9)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x0298  SUB.xyz vf30, vf31, vf18 | LQ.xyzw vf27, -2(vi07)  (t3 + 10)
  const V lq_0298 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  const V r_0298 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_0298);
  vf27 = Blend<15>(vf27, lq_0298);
  // 0x02A0  FTOI4.xyzw vf21, vf31 | LQ.xyzw vf28, -1(vi07)  (t3 + 11)
  const V lq_02A0 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  vf28 = Blend<15>(vf28, lq_02A0);
  // 0x02A8  MADDw.xyzw vf31, vf04, vf25w | IOR vi09, vi08, vi01  (t3 + 12)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_02A8);
  // 0x02B0  NOP | IOR vi09, vi09, vi10  (t3 + 13)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  // 0x02B8  CLIPw.xyz vf30, vf18w | IOR vi08, vi00, vi01  (t3 + 14)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x02C0  CLIPw.xyz vf30, vf24w | ISUBIU vi11, vi11, 0x1  (t3 + 15)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_02C0 = clip_next;
  // 0x02C8  NOP | ISW.w vi02, 2(vi12)  (t3 + 16)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x02D0  NOP | IADDIU vi12, vi12, 0x3  (t3 + 17)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x02D8  NOP | IBNE vi11, vi00, 0x0238  (t3 + 18)
  const bool b_02D8 = vi11 != 0u;
  // 0x02E0  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 19)
  const V lq_02E0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_02E0);
  if (b_02D8) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_0240;
    vu.q_due = t2 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 9;
    vu.ready[20][1] = t3 + 9;
    vu.ready[20][2] = t3 + 9;
    vu.ready[20][3] = t3 + 9;
    vu.ready[21][0] = t3 + 15;
    vu.ready[21][1] = t3 + 15;
    vu.ready[21][2] = t3 + 15;
    vu.ready[21][3] = t3 + 15;
    vu.ready[25][0] = t3 + 23;
    vu.ready[25][1] = t3 + 23;
    vu.ready[25][2] = t3 + 23;
    vu.ready[25][3] = t3 + 23;
    vu.ready[27][0] = t3 + 14;
    vu.ready[27][1] = t3 + 14;
    vu.ready[27][2] = t3 + 14;
    vu.ready[27][3] = t3 + 14;
    vu.ready[28][0] = t3 + 15;
    vu.ready[28][1] = t3 + 15;
    vu.ready[28][2] = t3 + 15;
    vu.ready[28][3] = t3 + 15;
    vu.ready[29][0] = t3 + 12;
    vu.ready[29][1] = t3 + 12;
    vu.ready[29][2] = t3 + 12;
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
    vu.cycle = t3 + 20;
    rs.pc = 0x0238;
    rs.cycles = cycles + 22;
    return Vu1Program15Block0238FastE0(vu, rs, limit);
  }
  // 0x02E8  NOP | DIV Q, vf00w, vf31w  (t3 + 20)
  const u32 qn_02E8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x02F0  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 21)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x02F8  NOP | IADDIU vi07, vi07, 0x4  (t3 + 22)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0300  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 23)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_0300 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0300);
  // 0x0308  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 24)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_0308 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0308);
  // 0x0310  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 25)
  vi1 = (c_02C0 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_0310 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0310);
  // 0x0318  NOP | MTIR vi02, vf21w  (t3 + 26)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0320  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 27)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_02E8;
  const V r_0320 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0320);
  // 0x0328  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 28)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_0328 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_0328);
  // 0x0330  NOP | IADD vi06, vi06, vi01  (t3 + 29)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x0338  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 30)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_0338 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_0338);
  // 0x0340  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 31)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_0340 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_0340);
  // 0x0348  NOP | IOR vi09, vi01, vi08  (t3 + 32)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x0350  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 33)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0358  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 34)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x0360  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 35)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_0360 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0360);
  // 0x0368  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 36)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0370  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 37)
  const V lq_0370 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0370 = clip_next;
  vf27 = Blend<15>(vf27, lq_0370);
  // 0x0378  NOP | DIV Q, vf00w, vf31w  (t3 + 39)
  const u32 qn_0378 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x0380  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 40)
  const V lq_0380 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_0380);
  // 0x0388  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 41)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x0390  NOP | FCAND vi01, 0x0003E0  (t3 + 42)
  vi1 = (c_0370 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0398  NOP | IADD vi06, vi06, vi01  (t3 + 43)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x03A0  NOP | IOR vi09, vi09, vi01  (t3 + 44)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x03A8  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 45)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x03B0  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 46)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_0378;
  const V r_03B0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_03B0);
  // 0x03B8  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 47)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_03B8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_03B8);
  // 0x03C0  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 48)
  const V lq_03C0 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_03C0);
  // 0x03C8  NOP | IAND vi09, vi09, vi03  (t3 + 49)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x03D0  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 50)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_03D0 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_03D0);
  // 0x03D8  NOP | IADDIU vi04, vi05, 0x100  (t3 + 51)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x03E0  NOP | IOR vi02, vi02, vi09  (t3 + 52)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x03E8  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 53)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_03E8 = Add(Clamp(vf24), vf19);
  vf31 = Blend<1>(vf31, r_03E8);
  // 0x03F0  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 54)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x03F8  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 55)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_03F8 = clip_next;
  // 0x0400  NOP | ISW.w vi02, 2(vi12)  (t3 + 56)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x0408  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 57)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x0410  NOP | IADDIU vi12, vi12, 0x3  (t3 + 58)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x0418  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 59)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x0420  NOP | XGKICK vi04  (t3 + 60)
  vu.Kick(vi4);
  // 0x0428  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 61)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x0430  NOP | IADDIU vi04, vi04, 0x6  (t3 + 62)
  vi4 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x0438  NOP | FCAND vi01, 0x0003E0  (t3 + 63)
  vi1 = (c_03F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0440  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 64)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x0448  NOP | IOR vi09, vi09, vi01  (t3 + 65)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x0450  NOP | IBGEZ vi06, 0x04A0  (t3 + 66)
  const bool b_0450 = (vi6 & 0x8000u) == 0;
  // 0x0458  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 67)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_0450) {
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[25], vf25);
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
    vu.q_next = qn_0378;
    vu.q_due = t3 + 46;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 63;
    vu.ready[20][1] = t3 + 63;
    vu.ready[20][2] = t3 + 63;
    vu.ready[20][3] = t3 + 63;
    vu.ready[21][0] = t3 + 68;
    vu.ready[21][1] = t3 + 68;
    vu.ready[21][2] = t3 + 68;
    vu.ready[21][3] = t3 + 68;
    vu.ready[25][0] = t3 + 52;
    vu.ready[25][1] = t3 + 52;
    vu.ready[25][2] = t3 + 52;
    vu.ready[25][3] = t3 + 52;
    vu.ready[27][0] = t3 + 41;
    vu.ready[27][1] = t3 + 41;
    vu.ready[27][2] = t3 + 41;
    vu.ready[27][3] = t3 + 41;
    vu.ready[28][0] = t3 + 44;
    vu.ready[28][1] = t3 + 44;
    vu.ready[28][2] = t3 + 44;
    vu.ready[28][3] = t3 + 44;
    vu.ready[29][0] = t3 + 51;
    vu.ready[29][1] = t3 + 51;
    vu.ready[29][2] = t3 + 51;
    vu.ready[30][0] = t3 + 54;
    vu.ready[30][1] = t3 + 54;
    vu.ready[30][2] = t3 + 54;
    vu.ready[31][0] = t3 + 50;
    vu.ready[31][1] = t3 + 50;
    vu.ready[31][2] = t3 + 50;
    vu.ready[31][3] = t3 + 57;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 68;
    rs.pc = 0x04A0;
    rs.cycles = cycles + 69;
    return Vu1Program15Block04A0FastE0(vu, rs, limit);
  }
  // 0x0460  NOP | IAND vi09, vi09, vi03  (t3 + 68)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x0468  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 69)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x0470  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 70)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x0478  NOP | MTIR vi02, vf21w  (t3 + 71)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x0480  NOP | IOR vi02, vi02, vi09  (t3 + 72)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x0488  NOP | ISW.w vi02, 2(vi12)  (t3 + 73)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x0490  NOP | XGKICK vi04  (t3 + 74)
  vu.Kick(vi4);
  // 0x0498  NOP | NOP  (t3 + 75)
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_0378;
  vu.q_due = t3 + 46;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 63;
  vu.ready[20][1] = t3 + 63;
  vu.ready[20][2] = t3 + 63;
  vu.ready[20][3] = t3 + 63;
  vu.ready[21][0] = t3 + 68;
  vu.ready[21][1] = t3 + 68;
  vu.ready[21][2] = t3 + 68;
  vu.ready[21][3] = t3 + 68;
  vu.ready[25][0] = t3 + 52;
  vu.ready[25][1] = t3 + 52;
  vu.ready[25][2] = t3 + 52;
  vu.ready[25][3] = t3 + 52;
  vu.ready[27][0] = t3 + 41;
  vu.ready[27][1] = t3 + 41;
  vu.ready[27][2] = t3 + 41;
  vu.ready[27][3] = t3 + 41;
  vu.ready[28][0] = t3 + 44;
  vu.ready[28][1] = t3 + 44;
  vu.ready[28][2] = t3 + 44;
  vu.ready[28][3] = t3 + 44;
  vu.ready[29][0] = t3 + 51;
  vu.ready[29][1] = t3 + 51;
  vu.ready[29][2] = t3 + 51;
  vu.ready[30][0] = t3 + 54;
  vu.ready[30][1] = t3 + 54;
  vu.ready[30][2] = t3 + 54;
  vu.ready[31][0] = t3 + 50;
  vu.ready[31][1] = t3 + 50;
  vu.ready[31][2] = t3 + 50;
  vu.ready[31][3] = t3 + 57;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 76;
  rs.pc = 0x04A0;
  rs.cycles = cycles + 77;
  return Vu1Program15Block04A0FastE0(vu, rs, limit);
}

// 0x0238: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238FastE0.
void Vu1Program15Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastE0(vu, rs, limit); }

// 0x0238: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 77.
// The same code as Vu1Program2Block0238FastSafe.
void Vu1Program15Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastSafe(vu, rs, limit); }

// 0x0238: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 77.
// The same code as Vu1Program2Block0238Safe.
void Vu1Program15Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Safe(vu, rs, limit); }

// 0x04A0: the block's plain copy; cost 2.
// The same code as Vu1Program2Block04A0.
void Vu1Program15Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0(vu, rs, limit); }

// 0x04A0: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program2Block04A0E0.
void Vu1Program15Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0E0(vu, rs, limit); }

// 0x04A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0Fast.
void Vu1Program15Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0Fast(vu, rs, limit); }

// 0x04A0: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0FastE0.
void Vu1Program15Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0FastE0(vu, rs, limit); }

const u32 kVu1Program15Code[] = {
    1,
    0x00A0, 260,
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
};

const u32 kVu1Program15Starts[] = {0x00A0, 0x0238, 0x04A0};
const zo2zori::VuBlock kVu1Program15Blocks[] = {
    Vu1Program15Block00A0,
    Vu1Program15Block0238,
    Vu1Program15Block04A0,
};
const u8 kVu1Program15Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program15SafeBlocks[] = {
    Vu1Program15Block00A0,
    Vu1Program15Block0238Safe,
    Vu1Program15Block04A0,
};
const zo2zori::VuBlock kVu1Program15FastBlocks[] = {
    Vu1Program15Block00A0Fast,
    Vu1Program15Block0238Fast,
    Vu1Program15Block04A0Fast,
};
const zo2zori::VuBlock kVu1Program15FastSafeBlocks[] = {
    Vu1Program15Block00A0Fast,
    Vu1Program15Block0238FastSafe,
    Vu1Program15Block04A0Fast,
};

}  // namespace vu_generated
