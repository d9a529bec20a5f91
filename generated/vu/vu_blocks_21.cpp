// VU1 program 21 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_21.h"

#include <algorithm>

#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_3.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0120: the block's plain copy; cost 35.
void Vu1Program21Block0120(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 35 > limit) return;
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
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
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
  const u64 t1 = std::max({t0, vu.ready[18][0], vu.ready[18][1]});
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t1)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Clamp(Splat(i_reg)));
  vf18 = Blend<12>(vf18, r_0120);
  mac_next = Mac<12>(r_0120);
  macs |= mac_next;
  const u32 m_0120 = mac_next, o_0120 = macs;
  vf11 = Blend<15>(vf11, lq_0120);
  if (end_pending) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[18], vf18);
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
    vu.ready[11][0] = t1 + 4;
    vu.ready[11][1] = t1 + 4;
    vu.ready[11][2] = t1 + 4;
    vu.ready[11][3] = t1 + 4;
    vu.ready[18][0] = t1 + 4;
    vu.ready[18][1] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_0120, StatusAfter(status0, o_0120, m_0120)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x0128;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[18], vf18);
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
    vu.ready[11][0] = t1 + 4;
    vu.ready[11][1] = t1 + 4;
    vu.ready[11][2] = t1 + 4;
    vu.ready[11][3] = t1 + 4;
    vu.ready[18][0] = t1 + 4;
    vu.ready[18][1] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_0120, StatusAfter(status0, o_0120, m_0120)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0128  NOP | XTOP vi05  (t1 + 1)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t1 + 2)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t1 + 3)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t1 + 4)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t1 + 5)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t1 + 6)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  mac_next = Mac<15>(r_0150);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t1 + 7)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  mac_next = Mac<15>(r_0158);
  macs |= mac_next;
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t1 + 8)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  mac_next = Mac<15>(r_0160);
  macs |= mac_next;
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t1 + 9)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t1 + 10)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t1 + 11)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  mac_next = Mac<15>(r_0178);
  macs |= mac_next;
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t1 + 12)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  mac_next = Mac<15>(r_0180);
  macs |= mac_next;
  const u64 t2 = std::max({t1 + 13, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  mac_next = Mac<15>(r_0188);
  macs |= mac_next;
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t2 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t2 + 2)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t2 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t2 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t2 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t2 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t2 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  mac_next = Mac<14>(r_01C0);
  macs |= mac_next;
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t2 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t2 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t2 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t2 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_01E0);
  mac_next = Mac<14>(r_01E0);
  macs |= mac_next;
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t2 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t2 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t2 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t2 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t2 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t2 + 17)
  // 0x0218  NOP | NOP  (t2 + 18)
  // 0x0220  NOP | LOI 1.0  (t2 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t2 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t2 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[18], vf18);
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
  vu.q_due = t2 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[11][0] = t1 + 4;
  vu.ready[11][1] = t1 + 4;
  vu.ready[11][2] = t1 + 4;
  vu.ready[11][3] = t1 + 4;
  vu.ready[12][0] = t2 + 16;
  vu.ready[12][1] = t2 + 16;
  vu.ready[12][2] = t2 + 16;
  vu.ready[12][3] = t2 + 16;
  vu.ready[18][0] = t1 + 4;
  vu.ready[18][1] = t1 + 4;
  vu.ready[22][0] = t2 + 8;
  vu.ready[22][1] = t2 + 8;
  vu.ready[22][2] = t2 + 8;
  vu.ready[22][3] = t2 + 8;
  vu.ready[25][0] = t2 + 9;
  vu.ready[25][1] = t2 + 9;
  vu.ready[25][2] = t2 + 9;
  vu.ready[25][3] = t2 + 9;
  vu.ready[26][0] = t2 + 10;
  vu.ready[26][1] = t2 + 10;
  vu.ready[26][2] = t2 + 10;
  vu.ready[26][3] = t2 + 10;
  vu.ready[27][0] = t2 + 7;
  vu.ready[27][1] = t2 + 7;
  vu.ready[27][2] = t2 + 7;
  vu.ready[27][3] = t2 + 7;
  vu.ready[28][0] = t2 + 8;
  vu.ready[28][1] = t2 + 8;
  vu.ready[28][2] = t2 + 8;
  vu.ready[28][3] = t2 + 8;
  vu.ready[30][0] = t2 + 15;
  vu.ready[30][1] = t2 + 15;
  vu.ready[30][2] = t2 + 15;
  vu.ready[31][0] = t1 + 13;
  vu.ready[31][1] = t1 + 13;
  vu.ready[31][2] = t1 + 13;
  vu.ready[31][3] = t1 + 13;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 12u) & 7;
  vu.cycle = t2 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 35;
  return Vu1Program21Block0238E0(vu, rs, limit);
}

// 0x0120: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 35.
void Vu1Program21Block0120Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 35 > limit) return;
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
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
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
  const u64 t1 = std::max({t0, vu.ready[18][0], vu.ready[18][1]});
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t1)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Clamp(Splat(i_reg)));
  vf18 = Blend<12>(vf18, r_0120);
  vf11 = Blend<15>(vf11, lq_0120);
  if (end_pending) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[18], vf18);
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
    vu.ready[11][0] = t1 + 4;
    vu.ready[11][1] = t1 + 4;
    vu.ready[11][2] = t1 + 4;
    vu.ready[11][3] = t1 + 4;
    vu.ready[18][0] = t1 + 4;
    vu.ready[18][1] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = 0x0128;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[18], vf18);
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
    vu.ready[11][0] = t1 + 4;
    vu.ready[11][1] = t1 + 4;
    vu.ready[11][2] = t1 + 4;
    vu.ready[11][3] = t1 + 4;
    vu.ready[18][0] = t1 + 4;
    vu.ready[18][1] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0128  NOP | XTOP vi05  (t1 + 1)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t1 + 2)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t1 + 3)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t1 + 4)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t1 + 5)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t1 + 6)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t1 + 7)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t1 + 8)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t1 + 9)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t1 + 10)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t1 + 11)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t1 + 12)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  const u64 t2 = std::max({t1 + 13, (vu.q_pending ? vu.q_due : 0)});
  // 0x0188  MADDz.xyzw vf22, vf07, vf26z | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_0188 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_0188 = Madd(acc, Clamp(vf7), Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_0188);
  // 0x0190  NOP | IADDIU vi07, vi07, 0x4  (t2 + 1)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x0198  NOP | FCSET 0x000000  (t2 + 2)
  LandFlags(vu, t2 + 2);
  clip_next = 0x000000u;
  // 0x01A0  NOP | LQ.xyzw vf27, -2(vi07)  (t2 + 3)
  const V lq_01A0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_01A0);
  // 0x01A8  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf28, -1(vi07)  (t2 + 4)
  const V lq_01A8 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf28 = Blend<15>(vf28, lq_01A8);
  // 0x01B0  NOP | LQ.xyzw vf25, 0(vi07)  (t2 + 5)
  const V lq_01B0 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_01B0);
  // 0x01B8  NOP | LQ.xyzw vf26, 1(vi07)  (t2 + 6)
  const V lq_01B8 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_01B8);
  // 0x01C0  MULq.xyz vf30, vf31, Q | ISUBIU vi11, vi11, 0x2  (t2 + 7)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  q = qn_0188;
  const V r_01C0 = Mul(vf31, Splat(q));
  vf30 = Blend<14>(vf30, r_01C0);
  // 0x01C8  NOP | IADD vi08, vi00, vi00  (t2 + 8)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x01D0  NOP | IADD vi09, vi00, vi00  (t2 + 9)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x01D8  NOP | IADD vi01, vi00, vi00  (t2 + 10)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x01E0  SUB.xyz vf30, vf30, vf18 | IADD vi13, vi11, vi00  (t2 + 11)
  vi13 = (vi11 + 0u) & 0xFFFFu;
  const V r_01E0 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_01E0);
  // 0x01E8  NOP | LQ.xyzw vf12, 20(vi01)  (t2 + 12)
  const V lq_01E8 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_01E8);
  // 0x01F0  NOP | IADDIU vi13, vi13, 0x2  (t2 + 13)
  vi13 = (vi13 + 0x2u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t2 + 14)
  // 0x0200  CLIPw.xyz vf30, vf18w | NOP  (t2 + 15)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x0208  CLIPw.xyz vf30, vf24w | NOP  (t2 + 16)
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_0208 = clip_next;
  // 0x0210  NOP | NOP  (t2 + 17)
  // 0x0218  NOP | NOP  (t2 + 18)
  // 0x0220  NOP | LOI 1.0  (t2 + 19)
  i_reg = 0x3F800000u;
  // 0x0228  NOP | FCAND vi01, 0x0003E0  (t2 + 20)
  vi1 = (c_0208 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x0230  NOP | IAND vi10, vi01, vi10  (t2 + 21)
  vi10 = (vi1 & vi10) & 0xFFFFu;
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[18], vf18);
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
  vu.q_due = t2 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[11][0] = t1 + 4;
  vu.ready[11][1] = t1 + 4;
  vu.ready[11][2] = t1 + 4;
  vu.ready[11][3] = t1 + 4;
  vu.ready[12][0] = t2 + 16;
  vu.ready[12][1] = t2 + 16;
  vu.ready[12][2] = t2 + 16;
  vu.ready[12][3] = t2 + 16;
  vu.ready[18][0] = t1 + 4;
  vu.ready[18][1] = t1 + 4;
  vu.ready[22][0] = t2 + 8;
  vu.ready[22][1] = t2 + 8;
  vu.ready[22][2] = t2 + 8;
  vu.ready[22][3] = t2 + 8;
  vu.ready[25][0] = t2 + 9;
  vu.ready[25][1] = t2 + 9;
  vu.ready[25][2] = t2 + 9;
  vu.ready[25][3] = t2 + 9;
  vu.ready[26][0] = t2 + 10;
  vu.ready[26][1] = t2 + 10;
  vu.ready[26][2] = t2 + 10;
  vu.ready[26][3] = t2 + 10;
  vu.ready[27][0] = t2 + 7;
  vu.ready[27][1] = t2 + 7;
  vu.ready[27][2] = t2 + 7;
  vu.ready[27][3] = t2 + 7;
  vu.ready[28][0] = t2 + 8;
  vu.ready[28][1] = t2 + 8;
  vu.ready[28][2] = t2 + 8;
  vu.ready[28][3] = t2 + 8;
  vu.ready[30][0] = t2 + 15;
  vu.ready[30][1] = t2 + 15;
  vu.ready[30][2] = t2 + 15;
  vu.ready[31][0] = t1 + 13;
  vu.ready[31][1] = t1 + 13;
  vu.ready[31][2] = t1 + 13;
  vu.ready[31][3] = t1 + 13;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t2 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 35;
  return Vu1Program21Block0238FastE0(vu, rs, limit);
}

// 0x0238: the block's plain copy; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program3Block0238.
void Vu1Program21Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program3Block0238(vu, rs, limit); }

// 0x0238: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238E0.
void Vu1Program21Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238E0(vu, rs, limit); }

// 0x0238: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program3Block0238Fast.
void Vu1Program21Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program3Block0238Fast(vu, rs, limit); }

// 0x0238: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238FastE0.
void Vu1Program21Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastE0(vu, rs, limit); }

// 0x0238: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 77.
// The same code as Vu1Program2Block0238FastSafe.
void Vu1Program21Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastSafe(vu, rs, limit); }

// 0x0238: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 77.
// The same code as Vu1Program2Block0238Safe.
void Vu1Program21Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Safe(vu, rs, limit); }

// 0x04A0: the block's plain copy; cost 2.
// The same code as Vu1Program2Block04A0.
void Vu1Program21Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0(vu, rs, limit); }

// 0x04A0: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program2Block04A0E0.
void Vu1Program21Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0E0(vu, rs, limit); }

// 0x04A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0Fast.
void Vu1Program21Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0Fast(vu, rs, limit); }

// 0x04A0: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0FastE0.
void Vu1Program21Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0FastE0(vu, rs, limit); }

const u32 kVu1Program21Code[] = {
    1,
    0x0120, 228,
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

const u32 kVu1Program21Starts[] = {0x0120, 0x0238, 0x04A0};
const zo2zori::VuBlock kVu1Program21Blocks[] = {
    Vu1Program21Block0120,
    Vu1Program21Block0238,
    Vu1Program21Block04A0,
};
const u8 kVu1Program21Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program21SafeBlocks[] = {
    Vu1Program21Block0120,
    Vu1Program21Block0238Safe,
    Vu1Program21Block04A0,
};
const zo2zori::VuBlock kVu1Program21FastBlocks[] = {
    Vu1Program21Block0120Fast,
    Vu1Program21Block0238Fast,
    Vu1Program21Block04A0Fast,
};
const zo2zori::VuBlock kVu1Program21FastSafeBlocks[] = {
    Vu1Program21Block0120Fast,
    Vu1Program21Block0238FastSafe,
    Vu1Program21Block04A0Fast,
};

}  // namespace vu_generated
