// VU1 program 10 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_10.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x30F0: the block's plain copy; cost 29.
void Vu1Program10Block30F0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 29 > limit) return;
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
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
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
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x30F0  NOP | XTOP vi05  (t0)
  vi5 = (vu.top) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[22], vf22);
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
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x30F8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[22], vf22);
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
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 1)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 2)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 3)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 4)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 5)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  mac_next = Mac<15>(r_3118);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 6)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  mac_next = Mac<15>(r_3120);
  macs |= mac_next;
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 7)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  mac_next = Mac<15>(r_3128);
  macs |= mac_next;
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 8)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  mac_next = Mac<15>(r_3130);
  macs |= mac_next;
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 9)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 10)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  mac_next = Mac<15>(r_3140);
  macs |= mac_next;
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 11)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  mac_next = Mac<15>(r_3148);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 12, (vu.q_pending ? vu.q_due : 0)});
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
  const V r_31A8 = Sub(vf30, Clamp(vf18));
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
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[22], vf22);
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
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3150;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 9;
  vu.ready[26][1] = t0 + 9;
  vu.ready[26][2] = t0 + 9;
  vu.ready[26][3] = t0 + 9;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 12;
  vu.ready[31][1] = t0 + 12;
  vu.ready[31][2] = t0 + 12;
  vu.ready[31][3] = t0 + 12;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 11u) & 7;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 29;
  return Vu1Program10Block31D8E0(vu, rs, limit);
}

// 0x30F0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 29.
void Vu1Program10Block30F0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 29 > limit) return;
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
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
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
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  // 0x30F0  NOP | XTOP vi05  (t0)
  vi5 = (vu.top) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[22], vf22);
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
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x30F8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[22], vf22);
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
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 1)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 2)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 3)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 4)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 5)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 6)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 7)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 8)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 9)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 10)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 11)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  const u64 t1 = std::max({t0 + 12, (vu.q_pending ? vu.q_due : 0)});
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
  const V r_31A8 = Sub(vf30, Clamp(vf18));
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
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[22], vf22);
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
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3150;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 9;
  vu.ready[26][1] = t0 + 9;
  vu.ready[26][2] = t0 + 9;
  vu.ready[26][3] = t0 + 9;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 12;
  vu.ready[31][1] = t0 + 12;
  vu.ready[31][2] = t0 + 12;
  vu.ready[31][3] = t0 + 12;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 29;
  return Vu1Program10Block31D8FastE0(vu, rs, limit);
}

// 0x31D8: the block's plain copy; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program10Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x31E0;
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
    vu.regs.vi[5] = vi5;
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
  // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x31E8  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F0);
  mac_next = Mac<15>(r_31F0);
  macs |= mac_next;
  // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t3 + 2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F8);
  mac_next = Mac<15>(r_31F8);
  macs |= mac_next;
  // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t3 + 3)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3200);
  mac_next = Mac<15>(r_3200);
  macs |= mac_next;
  // 0x3208  NOP | IADD vi06, vi06, vi01  (t3 + 4)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t3 + 5)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t3 + 6)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  q = qn_31E0;
  const V r_3218 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3218);
  mac_next = Mac<14>(r_3218);
  macs |= mac_next;
  // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t3 + 7)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3220);
  mac_next = Mac<1>(r_3220);
  macs |= mac_next;
  // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 9)
  const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3230);
  // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t3 + 10)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_3238 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3238);
  mac_next = Mac<14>(r_3238);
  macs |= mac_next;
  // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3248);
  mac_next = Mac<15>(r_3248);
  macs |= mac_next;
  // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t3 + 15)
  const bool b_3260 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3260 = clip_next;
  // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3268);
  if (b_3260) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_31E0;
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
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[28][0] = t3 + 13;
    vu.ready[28][1] = t3 + 13;
    vu.ready[28][2] = t3 + 13;
    vu.ready[28][3] = t3 + 13;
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
    vu.ring_head = (vu.ring_head + 9u) & 7;
    vu.cycle = t3 + 17;
    rs.pc = 0x31D8;
    rs.cycles = cycles + 19;
    return Vu1Program10Block31D8E0(vu, rs, limit);
  }
  // 0x3270  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 20)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3288);
  mac_next = Mac<15>(r_3288);
  macs |= mac_next;
  // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 21)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3290);
  mac_next = Mac<15>(r_3290);
  macs |= mac_next;
  // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 22)
  vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3298);
  mac_next = Mac<15>(r_3298);
  macs |= mac_next;
  // 0x32A0  NOP | MTIR vi02, vf21w  (t3 + 23)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 24)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_3270;
  const V r_32A8 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_32A8);
  mac_next = Mac<14>(r_32A8);
  macs |= mac_next;
  // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_32B0 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_32B0);
  mac_next = Mac<14>(r_32B0);
  macs |= mac_next;
  // 0x32B8  NOP | IADD vi06, vi06, vi01  (t3 + 26)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 27)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_32C0);
  mac_next = Mac<1>(r_32C0);
  macs |= mac_next;
  // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 28)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_32C8 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_32C8);
  mac_next = Mac<14>(r_32C8);
  macs |= mac_next;
  // 0x32D0  NOP | IOR vi09, vi01, vi08  (t3 + 29)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 30)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_32E8);
  mac_next = Mac<15>(r_32E8);
  macs |= mac_next;
  // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_32F8 = clip_next;
  vf27 = Blend<15>(vf27, lq_32F8);
  // 0x3300  NOP | DIV Q, vf00w, vf31w  (t3 + 36)
  const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 37)
  const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3308);
  // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 38)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x3318  NOP | FCAND vi01, 0x0003E0  (t3 + 39)
  vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x3320  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3328  NOP | IOR vi09, vi09, vi01  (t3 + 41)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 42)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 43)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_3300;
  const V r_3338 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3338);
  mac_next = Mac<14>(r_3338);
  macs |= mac_next;
  // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 44)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_3340 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_3340);
  mac_next = Mac<14>(r_3340);
  macs |= mac_next;
  // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 45)
  const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_3348);
  // 0x3350  NOP | IAND vi09, vi09, vi03  (t3 + 46)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 47)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_3358 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3358);
  mac_next = Mac<14>(r_3358);
  macs |= mac_next;
  // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t3 + 48)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x3368  NOP | IOR vi02, vi02, vi09  (t3 + 49)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 50)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3370);
  mac_next = Mac<1>(r_3370);
  macs |= mac_next;
  // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 51)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 52)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3380 = clip_next;
  // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t3 + 53)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 54)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t3 + 55)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 56)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x33A8  NOP | XGKICK vi04  (t3 + 57)
  vu.Kick(vi4);
  // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 58)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t3 + 59)
  vi5 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t3 + 60)
  vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 61)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x33D0  NOP | IOR vi09, vi09, vi01  (t3 + 62)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t3 + 63)
  const bool b_33D8 = (vi6 & 0x8000u) == 0;
  // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 64)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_33D8) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t3 + 43;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 60;
    vu.ready[20][1] = t3 + 60;
    vu.ready[20][2] = t3 + 60;
    vu.ready[20][3] = t3 + 60;
    vu.ready[21][0] = t3 + 65;
    vu.ready[21][1] = t3 + 65;
    vu.ready[21][2] = t3 + 65;
    vu.ready[21][3] = t3 + 65;
    vu.ready[25][0] = t3 + 49;
    vu.ready[25][1] = t3 + 49;
    vu.ready[25][2] = t3 + 49;
    vu.ready[25][3] = t3 + 49;
    vu.ready[27][0] = t3 + 38;
    vu.ready[27][1] = t3 + 38;
    vu.ready[27][2] = t3 + 38;
    vu.ready[27][3] = t3 + 38;
    vu.ready[28][0] = t3 + 41;
    vu.ready[28][1] = t3 + 41;
    vu.ready[28][2] = t3 + 41;
    vu.ready[28][3] = t3 + 41;
    vu.ready[29][0] = t3 + 48;
    vu.ready[29][1] = t3 + 48;
    vu.ready[29][2] = t3 + 48;
    vu.ready[30][0] = t3 + 51;
    vu.ready[30][1] = t3 + 51;
    vu.ready[30][2] = t3 + 51;
    vu.ready[31][0] = t3 + 47;
    vu.ready[31][1] = t3 + 47;
    vu.ready[31][2] = t3 + 47;
    vu.ready[31][3] = t3 + 54;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 25u) & 7;
    vu.cycle = t3 + 65;
    rs.pc = 0x3428;
    rs.cycles = cycles + 66;
    return Vu1Program10Block3428E0(vu, rs, limit);
  }
  // 0x33E8  NOP | IAND vi09, vi09, vi03  (t3 + 65)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 66)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 67)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3400  NOP | MTIR vi02, vf21w  (t3 + 68)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x3408  NOP | IOR vi02, vi02, vi09  (t3 + 69)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3418  NOP | XGKICK vi05  (t3 + 71)
  vu.Kick(vi5);
  // 0x3420  NOP | NOP  (t3 + 72)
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
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3300;
  vu.q_due = t3 + 43;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 60;
  vu.ready[20][1] = t3 + 60;
  vu.ready[20][2] = t3 + 60;
  vu.ready[20][3] = t3 + 60;
  vu.ready[21][0] = t3 + 65;
  vu.ready[21][1] = t3 + 65;
  vu.ready[21][2] = t3 + 65;
  vu.ready[21][3] = t3 + 65;
  vu.ready[25][0] = t3 + 49;
  vu.ready[25][1] = t3 + 49;
  vu.ready[25][2] = t3 + 49;
  vu.ready[25][3] = t3 + 49;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 41;
  vu.ready[28][1] = t3 + 41;
  vu.ready[28][2] = t3 + 41;
  vu.ready[28][3] = t3 + 41;
  vu.ready[29][0] = t3 + 48;
  vu.ready[29][1] = t3 + 48;
  vu.ready[29][2] = t3 + 48;
  vu.ready[30][0] = t3 + 51;
  vu.ready[30][1] = t3 + 51;
  vu.ready[30][2] = t3 + 51;
  vu.ready[31][0] = t3 + 47;
  vu.ready[31][1] = t3 + 47;
  vu.ready[31][2] = t3 + 47;
  vu.ready[31][3] = t3 + 54;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 25u) & 7;
  vu.cycle = t3 + 73;
  rs.pc = 0x3428;
  rs.cycles = cycles + 74;
  return Vu1Program10Block3428E0(vu, rs, limit);
}

// 0x31D8: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x3428 0x3430 0x3438; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program10Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  [[maybe_unused]] u32 clip = vu.clip;
  [[maybe_unused]] u32 pushed = 0;
  for (;;) {
    // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t0)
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = 0x31E0;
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
      vu.regs.vi[5] = vi5;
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
    // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t0 + 1)
    const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x31E8  NOP | MTIR vi02, vf21w  (t0 + 2)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t0 + 3)
    vi1 = (clip & 0x0003E0u) != 0 ? 1u : 0u;
    const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_31F0);
    mac_next = Mac<15>(r_31F0);
    macs |= mac_next;
    // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t0 + 4)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_31F8);
    mac_next = Mac<15>(r_31F8);
    macs |= mac_next;
    // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t0 + 5)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3200);
    mac_next = Mac<15>(r_3200);
    macs |= mac_next;
    // 0x3208  NOP | IADD vi06, vi06, vi01  (t0 + 6)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t0 + 7)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t0 + 8)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    q = qn_31E0;
    const V r_3218 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_3218);
    mac_next = Mac<14>(r_3218);
    macs |= mac_next;
    // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t0 + 9)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_3220);
    mac_next = Mac<1>(r_3220);
    macs |= mac_next;
    // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 10)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 11)
    const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
    vf28 = Blend<15>(vf28, lq_3230);
    // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t0 + 12)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    const V r_3238 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_3238);
    mac_next = Mac<14>(r_3238);
    macs |= mac_next;
    // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 13)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t0 + 14)
    vi11 = (vi11 - 0x1u) & 0xFFFFu;
    const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_3248);
    mac_next = Mac<15>(r_3248);
    macs |= mac_next;
    // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t0 + 15)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 16)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t0 + 17)
    const bool b_3260 = vi11 != 0u;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_3260 = clip_next;
    // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t0 + 18)
    const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
    vf25 = Blend<15>(vf25, lq_3268);
    if (b_3260) {
      {
        const u64 head = t0 + 19;
        if (cycles + 93 > limit) {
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
          vu.regs.vi[5] = vi5;
          vu.regs.vi[6] = vi6;
          vu.regs.vi[7] = vi7;
          vu.regs.vi[8] = vi8;
          vu.regs.vi[9] = vi9;
          vu.regs.vi[11] = vi11;
          vu.regs.vi[12] = vi12;
          vu.regs.vi[0] = 0;
          vu.q_next = qn_31E0;
          vu.q_due = t0 + 8;
          vu.regs.vi[lifted::kVuQ] = q;
          vu.next_landing = NextLanding(vu);
          vu.ready[20][0] = t0 + 11;
          vu.ready[20][1] = t0 + 11;
          vu.ready[20][2] = t0 + 11;
          vu.ready[20][3] = t0 + 11;
          vu.ready[21][0] = t0 + 17;
          vu.ready[21][1] = t0 + 17;
          vu.ready[21][2] = t0 + 17;
          vu.ready[21][3] = t0 + 17;
          vu.ready[25][0] = t0 + 22;
          vu.ready[25][1] = t0 + 22;
          vu.ready[25][2] = t0 + 22;
          vu.ready[25][3] = t0 + 22;
          vu.ready[28][0] = t0 + 15;
          vu.ready[28][1] = t0 + 15;
          vu.ready[28][2] = t0 + 15;
          vu.ready[28][3] = t0 + 15;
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
          vu.ring_head = (vu.ring_head + pushed + 9u) & 7;
          vu.cycle = t0 + 19;
          rs.pc = 0x31D8;
          rs.cycles = cycles + 19;
          return;
        }
        clip = c_3260;
        t0 = head;
        cycles += 19;
        pushed += 9u;
        end_pending = false;
        branch_target = kNoBranch;
        continue;
      }
    }
    // 0x3270  NOP | DIV Q, vf00w, vf31w  (t0 + 19)
    const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 20)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t0 + 21)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t0 + 22)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3288);
    mac_next = Mac<15>(r_3288);
    macs |= mac_next;
    // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t0 + 23)
    StoreQuad(data, (vi12 & 1023u), vf29);
    const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3290);
    mac_next = Mac<15>(r_3290);
    macs |= mac_next;
    // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t0 + 24)
    vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
    const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3298);
    mac_next = Mac<15>(r_3298);
    macs |= mac_next;
    // 0x32A0  NOP | MTIR vi02, vf21w  (t0 + 25)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t0 + 26)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    q = qn_3270;
    const V r_32A8 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_32A8);
    mac_next = Mac<14>(r_32A8);
    macs |= mac_next;
    // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t0 + 27)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    const V r_32B0 = Mul(Clamp(vf27), Splat(q));
    vf29 = Blend<14>(vf29, r_32B0);
    mac_next = Mac<14>(r_32B0);
    macs |= mac_next;
    // 0x32B8  NOP | IADD vi06, vi06, vi01  (t0 + 28)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t0 + 29)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_32C0);
    mac_next = Mac<1>(r_32C0);
    macs |= mac_next;
    // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t0 + 30)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    const V r_32C8 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_32C8);
    mac_next = Mac<14>(r_32C8);
    macs |= mac_next;
    // 0x32D0  NOP | IOR vi09, vi01, vi08  (t0 + 31)
    vi9 = (vi1 | vi8) & 0xFFFFu;
    // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t0 + 32)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 33)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t0 + 34)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_32E8);
    mac_next = Mac<15>(r_32E8);
    macs |= mac_next;
    // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 35)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t0 + 36)
    const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_32F8 = clip_next;
    vf27 = Blend<15>(vf27, lq_32F8);
    // 0x3300  NOP | DIV Q, vf00w, vf31w  (t0 + 38)
    const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 39)
    const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
    vf28 = Blend<15>(vf28, lq_3308);
    // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t0 + 40)
    StoreQuad(data, (vi12 & 1023u), vf29);
    // 0x3318  NOP | FCAND vi01, 0x0003E0  (t0 + 41)
    vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x3320  NOP | IADD vi06, vi06, vi01  (t0 + 42)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x3328  NOP | IOR vi09, vi09, vi01  (t0 + 43)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 44)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t0 + 45)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    q = qn_3300;
    const V r_3338 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_3338);
    mac_next = Mac<14>(r_3338);
    macs |= mac_next;
    // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t0 + 46)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    const V r_3340 = Mul(Clamp(vf27), Splat(q));
    vf29 = Blend<14>(vf29, r_3340);
    mac_next = Mac<14>(r_3340);
    macs |= mac_next;
    // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t0 + 47)
    const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
    vf25 = Blend<15>(vf25, lq_3348);
    // 0x3350  NOP | IAND vi09, vi09, vi03  (t0 + 48)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t0 + 49)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    const V r_3358 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_3358);
    mac_next = Mac<14>(r_3358);
    macs |= mac_next;
    // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t0 + 50)
    vi4 = (vi5 + 0x100u) & 0xFFFFu;
    // 0x3368  NOP | IOR vi02, vi02, vi09  (t0 + 51)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t0 + 52)
    vi9 = (vi1 | vi8) & 0xFFFFu;
    const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_3370);
    mac_next = Mac<1>(r_3370);
    macs |= mac_next;
    // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t0 + 53)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t0 + 54)
    vi8 = (0u | vi1) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_3380 = clip_next;
    // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t0 + 55)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t0 + 56)
    StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
    // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t0 + 57)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t0 + 58)
    vi6 = (vi6 - vi13) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x33A8  NOP | XGKICK vi04  (t0 + 59)
    vu.Kick(vi4);
    // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t0 + 60)
    StoreQuad(data, (vi12 & 1023u), vf29);
    // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t0 + 61)
    vi5 = (vi4 + 0x6u) & 0xFFFFu;
    // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t0 + 62)
    vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t0 + 63)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x33D0  NOP | IOR vi09, vi09, vi01  (t0 + 64)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t0 + 65)
    const bool b_33D8 = (vi6 & 0x8000u) == 0;
    // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 66)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    if (b_33D8) {
      // 0x3428  NOP | NOP  (t0 + 67)
      // 0x3430  NOP | NOP  (t0 + 68)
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.mac_next = mac_next;
      vu.status_next = StatusAfter(status0, macs, mac_next);
      LandMac(vu, mac_next, vu.status_next);
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.ring_head = (vu.ring_head + pushed + 25u) & 7;
      vu.cycle = t0 + 69;
      rs.pc = 0x3438;
      rs.cycles = cycles + 68;
      rs.end_pending = 1;
      rs.stop = 1;
      return;
    }
    // 0x33E8  NOP | IAND vi09, vi09, vi03  (t0 + 67)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 68)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 69)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x3400  NOP | MTIR vi02, vf21w  (t0 + 70)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x3408  NOP | IOR vi02, vi02, vi09  (t0 + 71)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t0 + 72)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3418  NOP | XGKICK vi05  (t0 + 73)
    vu.Kick(vi5);
    // 0x3420  NOP | NOP  (t0 + 74)
    if (cycles + 75 > limit) {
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.mac_next = mac_next;
      vu.status_next = StatusAfter(status0, macs, mac_next);
      LandMac(vu, mac_next, vu.status_next);
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.ring_head = (vu.ring_head + pushed + 25u) & 7;
      vu.cycle = t0 + 75;
      rs.pc = 0x3428;
      rs.cycles = cycles + 74;
      return;
    }
    // 0x3428  NOP | NOP  (t0 + 75)
    if (cycles + 76 > limit) {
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.mac_next = mac_next;
      vu.status_next = StatusAfter(status0, macs, mac_next);
      LandMac(vu, mac_next, vu.status_next);
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.ring_head = (vu.ring_head + pushed + 25u) & 7;
      vu.cycle = t0 + 76;
      rs.pc = 0x3430;
      rs.cycles = cycles + 75;
      rs.end_pending = 1;
      return;
    }
    // 0x3430  NOP | NOP  (t0 + 76)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t0 + 45;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t0 + 62;
    vu.ready[20][1] = t0 + 62;
    vu.ready[20][2] = t0 + 62;
    vu.ready[20][3] = t0 + 62;
    vu.ready[21][0] = t0 + 67;
    vu.ready[21][1] = t0 + 67;
    vu.ready[21][2] = t0 + 67;
    vu.ready[21][3] = t0 + 67;
    vu.ready[25][0] = t0 + 51;
    vu.ready[25][1] = t0 + 51;
    vu.ready[25][2] = t0 + 51;
    vu.ready[25][3] = t0 + 51;
    vu.ready[27][0] = t0 + 40;
    vu.ready[27][1] = t0 + 40;
    vu.ready[27][2] = t0 + 40;
    vu.ready[27][3] = t0 + 40;
    vu.ready[28][0] = t0 + 43;
    vu.ready[28][1] = t0 + 43;
    vu.ready[28][2] = t0 + 43;
    vu.ready[28][3] = t0 + 43;
    vu.ready[29][0] = t0 + 50;
    vu.ready[29][1] = t0 + 50;
    vu.ready[29][2] = t0 + 50;
    vu.ready[30][0] = t0 + 53;
    vu.ready[30][1] = t0 + 53;
    vu.ready[30][2] = t0 + 53;
    vu.ready[31][0] = t0 + 49;
    vu.ready[31][1] = t0 + 49;
    vu.ready[31][2] = t0 + 49;
    vu.ready[31][3] = t0 + 56;
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + pushed + 25u) & 7;
    vu.cycle = t0 + 77;
    rs.pc = 0x3438;
    rs.cycles = cycles + 76;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
}

// 0x31D8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program10Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x31E0;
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
    vu.regs.vi[5] = vi5;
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
  // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x31E8  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F0);
  // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t3 + 2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F8);
  // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t3 + 3)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3200);
  // 0x3208  NOP | IADD vi06, vi06, vi01  (t3 + 4)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t3 + 5)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t3 + 6)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  q = qn_31E0;
  const V r_3218 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3218);
  // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t3 + 7)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3220);
  // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 9)
  const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3230);
  // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t3 + 10)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_3238 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3238);
  // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3248);
  // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t3 + 15)
  const bool b_3260 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3260 = clip_next;
  // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3268);
  if (b_3260) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_31E0;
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
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[28][0] = t3 + 13;
    vu.ready[28][1] = t3 + 13;
    vu.ready[28][2] = t3 + 13;
    vu.ready[28][3] = t3 + 13;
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
    rs.pc = 0x31D8;
    rs.cycles = cycles + 19;
    return Vu1Program10Block31D8FastE0(vu, rs, limit);
  }
  // 0x3270  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 20)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3288);
  // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 21)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3290);
  // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 22)
  vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3298);
  // 0x32A0  NOP | MTIR vi02, vf21w  (t3 + 23)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 24)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_3270;
  const V r_32A8 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_32A8);
  // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_32B0 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_32B0);
  // 0x32B8  NOP | IADD vi06, vi06, vi01  (t3 + 26)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 27)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_32C0);
  // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 28)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_32C8 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_32C8);
  // 0x32D0  NOP | IOR vi09, vi01, vi08  (t3 + 29)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 30)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_32E8);
  // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_32F8 = clip_next;
  vf27 = Blend<15>(vf27, lq_32F8);
  // 0x3300  NOP | DIV Q, vf00w, vf31w  (t3 + 36)
  const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 37)
  const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3308);
  // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 38)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x3318  NOP | FCAND vi01, 0x0003E0  (t3 + 39)
  vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x3320  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3328  NOP | IOR vi09, vi09, vi01  (t3 + 41)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 42)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 43)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_3300;
  const V r_3338 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3338);
  // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 44)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_3340 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_3340);
  // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 45)
  const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_3348);
  // 0x3350  NOP | IAND vi09, vi09, vi03  (t3 + 46)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 47)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_3358 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3358);
  // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t3 + 48)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x3368  NOP | IOR vi02, vi02, vi09  (t3 + 49)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 50)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3370);
  // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 51)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 52)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3380 = clip_next;
  // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t3 + 53)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 54)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t3 + 55)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 56)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x33A8  NOP | XGKICK vi04  (t3 + 57)
  vu.Kick(vi4);
  // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 58)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t3 + 59)
  vi5 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t3 + 60)
  vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 61)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x33D0  NOP | IOR vi09, vi09, vi01  (t3 + 62)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t3 + 63)
  const bool b_33D8 = (vi6 & 0x8000u) == 0;
  // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 64)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_33D8) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t3 + 43;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 60;
    vu.ready[20][1] = t3 + 60;
    vu.ready[20][2] = t3 + 60;
    vu.ready[20][3] = t3 + 60;
    vu.ready[21][0] = t3 + 65;
    vu.ready[21][1] = t3 + 65;
    vu.ready[21][2] = t3 + 65;
    vu.ready[21][3] = t3 + 65;
    vu.ready[25][0] = t3 + 49;
    vu.ready[25][1] = t3 + 49;
    vu.ready[25][2] = t3 + 49;
    vu.ready[25][3] = t3 + 49;
    vu.ready[27][0] = t3 + 38;
    vu.ready[27][1] = t3 + 38;
    vu.ready[27][2] = t3 + 38;
    vu.ready[27][3] = t3 + 38;
    vu.ready[28][0] = t3 + 41;
    vu.ready[28][1] = t3 + 41;
    vu.ready[28][2] = t3 + 41;
    vu.ready[28][3] = t3 + 41;
    vu.ready[29][0] = t3 + 48;
    vu.ready[29][1] = t3 + 48;
    vu.ready[29][2] = t3 + 48;
    vu.ready[30][0] = t3 + 51;
    vu.ready[30][1] = t3 + 51;
    vu.ready[30][2] = t3 + 51;
    vu.ready[31][0] = t3 + 47;
    vu.ready[31][1] = t3 + 47;
    vu.ready[31][2] = t3 + 47;
    vu.ready[31][3] = t3 + 54;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 65;
    rs.pc = 0x3428;
    rs.cycles = cycles + 66;
    return Vu1Program10Block3428FastE0(vu, rs, limit);
  }
  // 0x33E8  NOP | IAND vi09, vi09, vi03  (t3 + 65)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 66)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 67)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3400  NOP | MTIR vi02, vf21w  (t3 + 68)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x3408  NOP | IOR vi02, vi02, vi09  (t3 + 69)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3418  NOP | XGKICK vi05  (t3 + 71)
  vu.Kick(vi5);
  // 0x3420  NOP | NOP  (t3 + 72)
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
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3300;
  vu.q_due = t3 + 43;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 60;
  vu.ready[20][1] = t3 + 60;
  vu.ready[20][2] = t3 + 60;
  vu.ready[20][3] = t3 + 60;
  vu.ready[21][0] = t3 + 65;
  vu.ready[21][1] = t3 + 65;
  vu.ready[21][2] = t3 + 65;
  vu.ready[21][3] = t3 + 65;
  vu.ready[25][0] = t3 + 49;
  vu.ready[25][1] = t3 + 49;
  vu.ready[25][2] = t3 + 49;
  vu.ready[25][3] = t3 + 49;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 41;
  vu.ready[28][1] = t3 + 41;
  vu.ready[28][2] = t3 + 41;
  vu.ready[28][3] = t3 + 41;
  vu.ready[29][0] = t3 + 48;
  vu.ready[29][1] = t3 + 48;
  vu.ready[29][2] = t3 + 48;
  vu.ready[30][0] = t3 + 51;
  vu.ready[30][1] = t3 + 51;
  vu.ready[30][2] = t3 + 51;
  vu.ready[31][0] = t3 + 47;
  vu.ready[31][1] = t3 + 47;
  vu.ready[31][2] = t3 + 47;
  vu.ready[31][3] = t3 + 54;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 73;
  rs.pc = 0x3428;
  rs.cycles = cycles + 74;
  return Vu1Program10Block3428FastE0(vu, rs, limit);
}

// 0x31D8: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x3428 0x3430 0x3438; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program10Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  [[maybe_unused]] u32 clip = vu.clip;
  for (;;) {
    // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t0)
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.cycle = t0 + 1;
      rs.pc = 0x31E0;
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
      vu.regs.vi[5] = vi5;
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
    // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t0 + 1)
    const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x31E8  NOP | MTIR vi02, vf21w  (t0 + 2)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t0 + 3)
    vi1 = (clip & 0x0003E0u) != 0 ? 1u : 0u;
    const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_31F0);
    // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t0 + 4)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_31F8);
    // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t0 + 5)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3200);
    // 0x3208  NOP | IADD vi06, vi06, vi01  (t0 + 6)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t0 + 7)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t0 + 8)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    q = qn_31E0;
    const V r_3218 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_3218);
    // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t0 + 9)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_3220);
    // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 10)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 11)
    const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
    vf28 = Blend<15>(vf28, lq_3230);
    // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t0 + 12)
    vi9 = (vi8 | vi1) & 0xFFFFu;
    const V r_3238 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_3238);
    // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 13)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t0 + 14)
    vi11 = (vi11 - 0x1u) & 0xFFFFu;
    const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_3248);
    // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t0 + 15)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 16)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t0 + 17)
    const bool b_3260 = vi11 != 0u;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_3260 = clip_next;
    // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t0 + 18)
    const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
    vf25 = Blend<15>(vf25, lq_3268);
    if (b_3260) {
      {
        const u64 head = t0 + 19;
        if (cycles + 93 > limit) {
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
          vu.regs.vi[5] = vi5;
          vu.regs.vi[6] = vi6;
          vu.regs.vi[7] = vi7;
          vu.regs.vi[8] = vi8;
          vu.regs.vi[9] = vi9;
          vu.regs.vi[11] = vi11;
          vu.regs.vi[12] = vi12;
          vu.regs.vi[0] = 0;
          vu.q_next = qn_31E0;
          vu.q_due = t0 + 8;
          vu.regs.vi[lifted::kVuQ] = q;
          vu.next_landing = NextLanding(vu);
          vu.ready[20][0] = t0 + 11;
          vu.ready[20][1] = t0 + 11;
          vu.ready[20][2] = t0 + 11;
          vu.ready[20][3] = t0 + 11;
          vu.ready[21][0] = t0 + 17;
          vu.ready[21][1] = t0 + 17;
          vu.ready[21][2] = t0 + 17;
          vu.ready[21][3] = t0 + 17;
          vu.ready[25][0] = t0 + 22;
          vu.ready[25][1] = t0 + 22;
          vu.ready[25][2] = t0 + 22;
          vu.ready[25][3] = t0 + 22;
          vu.ready[28][0] = t0 + 15;
          vu.ready[28][1] = t0 + 15;
          vu.ready[28][2] = t0 + 15;
          vu.ready[28][3] = t0 + 15;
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
          rs.pc = 0x31D8;
          rs.cycles = cycles + 19;
          return;
        }
        clip = c_3260;
        t0 = head;
        cycles += 19;
        end_pending = false;
        branch_target = kNoBranch;
        continue;
      }
    }
    // 0x3270  NOP | DIV Q, vf00w, vf31w  (t0 + 19)
    const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 20)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t0 + 21)
    vi7 = (vi7 + 0x4u) & 0xFFFFu;
    // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t0 + 22)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3288);
    // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t0 + 23)
    StoreQuad(data, (vi12 & 1023u), vf29);
    const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3290);
    // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t0 + 24)
    vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
    const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
    acc = Blend<15>(acc, r_3298);
    // 0x32A0  NOP | MTIR vi02, vf21w  (t0 + 25)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t0 + 26)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    q = qn_3270;
    const V r_32A8 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_32A8);
    // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t0 + 27)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    const V r_32B0 = Mul(Clamp(vf27), Splat(q));
    vf29 = Blend<14>(vf29, r_32B0);
    // 0x32B8  NOP | IADD vi06, vi06, vi01  (t0 + 28)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t0 + 29)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_32C0);
    // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t0 + 30)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    const V r_32C8 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_32C8);
    // 0x32D0  NOP | IOR vi09, vi01, vi08  (t0 + 31)
    vi9 = (vi1 | vi8) & 0xFFFFu;
    // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t0 + 32)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t0 + 33)
    vi8 = (0u | vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t0 + 34)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
    vf31 = Blend<15>(vf31, r_32E8);
    // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t0 + 35)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t0 + 36)
    const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_32F8 = clip_next;
    vf27 = Blend<15>(vf27, lq_32F8);
    // 0x3300  NOP | DIV Q, vf00w, vf31w  (t0 + 38)
    const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
    // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t0 + 39)
    const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
    vf28 = Blend<15>(vf28, lq_3308);
    // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t0 + 40)
    StoreQuad(data, (vi12 & 1023u), vf29);
    // 0x3318  NOP | FCAND vi01, 0x0003E0  (t0 + 41)
    vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x3320  NOP | IADD vi06, vi06, vi01  (t0 + 42)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    // 0x3328  NOP | IOR vi09, vi09, vi01  (t0 + 43)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 44)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t0 + 45)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    q = qn_3300;
    const V r_3338 = Mul(vf31, Splat(q));
    vf31 = Blend<14>(vf31, r_3338);
    // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t0 + 46)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    const V r_3340 = Mul(Clamp(vf27), Splat(q));
    vf29 = Blend<14>(vf29, r_3340);
    // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t0 + 47)
    const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
    vf25 = Blend<15>(vf25, lq_3348);
    // 0x3350  NOP | IAND vi09, vi09, vi03  (t0 + 48)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t0 + 49)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    const V r_3358 = Sub(vf31, Clamp(vf18));
    vf30 = Blend<14>(vf30, r_3358);
    // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t0 + 50)
    vi4 = (vi5 + 0x100u) & 0xFFFFu;
    // 0x3368  NOP | IOR vi02, vi02, vi09  (t0 + 51)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t0 + 52)
    vi9 = (vi1 | vi8) & 0xFFFFu;
    const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
    vf31 = Blend<1>(vf31, r_3370);
    // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t0 + 53)
    vi9 = (vi9 | vi10) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf18));
    // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t0 + 54)
    vi8 = (0u | vi1) & 0xFFFFu;
    clip_next = ClipNext(clip_next, Clip(vf30, vf24));
    const u32 c_3380 = clip_next;
    // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t0 + 55)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t0 + 56)
    StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
    // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t0 + 57)
    vi12 = (vi12 + 0x3u) & 0xFFFFu;
    // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t0 + 58)
    vi6 = (vi6 - vi13) & 0xFFFFu;
    vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
    // 0x33A8  NOP | XGKICK vi04  (t0 + 59)
    vu.Kick(vi4);
    // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t0 + 60)
    StoreQuad(data, (vi12 & 1023u), vf29);
    // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t0 + 61)
    vi5 = (vi4 + 0x6u) & 0xFFFFu;
    // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t0 + 62)
    vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
    // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t0 + 63)
    vi6 = (vi6 + vi1) & 0xFFFFu;
    vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
    // 0x33D0  NOP | IOR vi09, vi09, vi01  (t0 + 64)
    vi9 = (vi9 | vi1) & 0xFFFFu;
    // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t0 + 65)
    const bool b_33D8 = (vi6 & 0x8000u) == 0;
    // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t0 + 66)
    vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
    if (b_33D8) {
      // 0x3428  NOP | NOP  (t0 + 67)
      // 0x3430  NOP | NOP  (t0 + 68)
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.cycle = t0 + 69;
      rs.pc = 0x3438;
      rs.cycles = cycles + 68;
      rs.end_pending = 1;
      rs.stop = 1;
      return;
    }
    // 0x33E8  NOP | IAND vi09, vi09, vi03  (t0 + 67)
    vi9 = (vi9 & vi3) & 0xFFFFu;
    // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t0 + 68)
    StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
    // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t0 + 69)
    StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
    // 0x3400  NOP | MTIR vi02, vf21w  (t0 + 70)
    vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
    // 0x3408  NOP | IOR vi02, vi02, vi09  (t0 + 71)
    vi2 = (vi2 | vi9) & 0xFFFFu;
    // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t0 + 72)
    StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
    // 0x3418  NOP | XGKICK vi05  (t0 + 73)
    vu.Kick(vi5);
    // 0x3420  NOP | NOP  (t0 + 74)
    if (cycles + 75 > limit) {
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.cycle = t0 + 75;
      rs.pc = 0x3428;
      rs.cycles = cycles + 74;
      return;
    }
    // 0x3428  NOP | NOP  (t0 + 75)
    if (cycles + 76 > limit) {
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
      vu.regs.vi[5] = vi5;
      vu.regs.vi[6] = vi6;
      vu.regs.vi[7] = vi7;
      vu.regs.vi[8] = vi8;
      vu.regs.vi[9] = vi9;
      vu.regs.vi[11] = vi11;
      vu.regs.vi[12] = vi12;
      vu.regs.vi[0] = 0;
      vu.q_next = qn_3300;
      vu.q_due = t0 + 45;
      vu.regs.vi[lifted::kVuQ] = q;
      vu.next_landing = NextLanding(vu);
      vu.ready[20][0] = t0 + 62;
      vu.ready[20][1] = t0 + 62;
      vu.ready[20][2] = t0 + 62;
      vu.ready[20][3] = t0 + 62;
      vu.ready[21][0] = t0 + 67;
      vu.ready[21][1] = t0 + 67;
      vu.ready[21][2] = t0 + 67;
      vu.ready[21][3] = t0 + 67;
      vu.ready[25][0] = t0 + 51;
      vu.ready[25][1] = t0 + 51;
      vu.ready[25][2] = t0 + 51;
      vu.ready[25][3] = t0 + 51;
      vu.ready[27][0] = t0 + 40;
      vu.ready[27][1] = t0 + 40;
      vu.ready[27][2] = t0 + 40;
      vu.ready[27][3] = t0 + 40;
      vu.ready[28][0] = t0 + 43;
      vu.ready[28][1] = t0 + 43;
      vu.ready[28][2] = t0 + 43;
      vu.ready[28][3] = t0 + 43;
      vu.ready[29][0] = t0 + 50;
      vu.ready[29][1] = t0 + 50;
      vu.ready[29][2] = t0 + 50;
      vu.ready[30][0] = t0 + 53;
      vu.ready[30][1] = t0 + 53;
      vu.ready[30][2] = t0 + 53;
      vu.ready[31][0] = t0 + 49;
      vu.ready[31][1] = t0 + 49;
      vu.ready[31][2] = t0 + 49;
      vu.ready[31][3] = t0 + 56;
      vu.clip_next = clip_next;
      vu.clip = clip_next;
      vu.cycle = t0 + 76;
      rs.pc = 0x3430;
      rs.cycles = cycles + 75;
      rs.end_pending = 1;
      return;
    }
    // 0x3430  NOP | NOP  (t0 + 76)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t0 + 45;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t0 + 62;
    vu.ready[20][1] = t0 + 62;
    vu.ready[20][2] = t0 + 62;
    vu.ready[20][3] = t0 + 62;
    vu.ready[21][0] = t0 + 67;
    vu.ready[21][1] = t0 + 67;
    vu.ready[21][2] = t0 + 67;
    vu.ready[21][3] = t0 + 67;
    vu.ready[25][0] = t0 + 51;
    vu.ready[25][1] = t0 + 51;
    vu.ready[25][2] = t0 + 51;
    vu.ready[25][3] = t0 + 51;
    vu.ready[27][0] = t0 + 40;
    vu.ready[27][1] = t0 + 40;
    vu.ready[27][2] = t0 + 40;
    vu.ready[27][3] = t0 + 40;
    vu.ready[28][0] = t0 + 43;
    vu.ready[28][1] = t0 + 43;
    vu.ready[28][2] = t0 + 43;
    vu.ready[28][3] = t0 + 43;
    vu.ready[29][0] = t0 + 50;
    vu.ready[29][1] = t0 + 50;
    vu.ready[29][2] = t0 + 50;
    vu.ready[30][0] = t0 + 53;
    vu.ready[30][1] = t0 + 53;
    vu.ready[30][2] = t0 + 53;
    vu.ready[31][0] = t0 + 49;
    vu.ready[31][1] = t0 + 49;
    vu.ready[31][2] = t0 + 49;
    vu.ready[31][3] = t0 + 56;
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t0 + 77;
    rs.pc = 0x3438;
    rs.cycles = cycles + 76;
    rs.end_pending = 1;
    rs.stop = 1;
    return;
  }
}

// 0x31D8: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 74.
void Vu1Program10Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x31E0;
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
    vu.regs.vi[5] = vi5;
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
  // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x31E8  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F0);
  // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t3 + 2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F8);
  // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t3 + 3)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3200);
  // 0x3208  NOP | IADD vi06, vi06, vi01  (t3 + 4)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t3 + 5)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t3 + 6)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  q = qn_31E0;
  const V r_3218 = Mul(Clamp(vf31), Splat(q));
  vf31 = Blend<14>(vf31, r_3218);
  // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t3 + 7)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3220);
  // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 9)
  const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3230);
  // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t3 + 10)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_3238 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3238);
  // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3248);
  // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t3 + 15)
  const bool b_3260 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3260 = clip_next;
  // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3268);
  if (b_3260) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_31E0;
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
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[28][0] = t3 + 13;
    vu.ready[28][1] = t3 + 13;
    vu.ready[28][2] = t3 + 13;
    vu.ready[28][3] = t3 + 13;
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
    rs.pc = 0x31D8;
    rs.cycles = cycles + 19;
    return Vu1Program10Block31D8FastE0(vu, rs, limit);
  }
  // 0x3270  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 20)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3288);
  // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 21)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3290);
  // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 22)
  vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3298);
  // 0x32A0  NOP | MTIR vi02, vf21w  (t3 + 23)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 24)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_3270;
  const V r_32A8 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_32A8);
  // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_32B0 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_32B0);
  // 0x32B8  NOP | IADD vi06, vi06, vi01  (t3 + 26)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 27)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_32C0);
  // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 28)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_32C8 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_32C8);
  // 0x32D0  NOP | IOR vi09, vi01, vi08  (t3 + 29)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 30)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_32E8);
  // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_32F8 = clip_next;
  vf27 = Blend<15>(vf27, lq_32F8);
  // 0x3300  NOP | DIV Q, vf00w, vf31w  (t3 + 36)
  const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 37)
  const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3308);
  // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 38)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x3318  NOP | FCAND vi01, 0x0003E0  (t3 + 39)
  vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x3320  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3328  NOP | IOR vi09, vi09, vi01  (t3 + 41)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 42)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 43)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_3300;
  const V r_3338 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3338);
  // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 44)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_3340 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_3340);
  // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 45)
  const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_3348);
  // 0x3350  NOP | IAND vi09, vi09, vi03  (t3 + 46)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 47)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_3358 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3358);
  // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t3 + 48)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x3368  NOP | IOR vi02, vi02, vi09  (t3 + 49)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 50)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3370);
  // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 51)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 52)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3380 = clip_next;
  // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t3 + 53)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 54)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t3 + 55)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 56)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x33A8  NOP | XGKICK vi04  (t3 + 57)
  vu.Kick(vi4);
  // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 58)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t3 + 59)
  vi5 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t3 + 60)
  vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 61)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x33D0  NOP | IOR vi09, vi09, vi01  (t3 + 62)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t3 + 63)
  const bool b_33D8 = (vi6 & 0x8000u) == 0;
  // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 64)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_33D8) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t3 + 43;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 60;
    vu.ready[20][1] = t3 + 60;
    vu.ready[20][2] = t3 + 60;
    vu.ready[20][3] = t3 + 60;
    vu.ready[21][0] = t3 + 65;
    vu.ready[21][1] = t3 + 65;
    vu.ready[21][2] = t3 + 65;
    vu.ready[21][3] = t3 + 65;
    vu.ready[25][0] = t3 + 49;
    vu.ready[25][1] = t3 + 49;
    vu.ready[25][2] = t3 + 49;
    vu.ready[25][3] = t3 + 49;
    vu.ready[27][0] = t3 + 38;
    vu.ready[27][1] = t3 + 38;
    vu.ready[27][2] = t3 + 38;
    vu.ready[27][3] = t3 + 38;
    vu.ready[28][0] = t3 + 41;
    vu.ready[28][1] = t3 + 41;
    vu.ready[28][2] = t3 + 41;
    vu.ready[28][3] = t3 + 41;
    vu.ready[29][0] = t3 + 48;
    vu.ready[29][1] = t3 + 48;
    vu.ready[29][2] = t3 + 48;
    vu.ready[30][0] = t3 + 51;
    vu.ready[30][1] = t3 + 51;
    vu.ready[30][2] = t3 + 51;
    vu.ready[31][0] = t3 + 47;
    vu.ready[31][1] = t3 + 47;
    vu.ready[31][2] = t3 + 47;
    vu.ready[31][3] = t3 + 54;
    DrainRing(vu);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 65;
    rs.pc = 0x3428;
    rs.cycles = cycles + 66;
    return Vu1Program10Block3428FastE0(vu, rs, limit);
  }
  // 0x33E8  NOP | IAND vi09, vi09, vi03  (t3 + 65)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 66)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 67)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3400  NOP | MTIR vi02, vf21w  (t3 + 68)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x3408  NOP | IOR vi02, vi02, vi09  (t3 + 69)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3418  NOP | XGKICK vi05  (t3 + 71)
  vu.Kick(vi5);
  // 0x3420  NOP | NOP  (t3 + 72)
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
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3300;
  vu.q_due = t3 + 43;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 60;
  vu.ready[20][1] = t3 + 60;
  vu.ready[20][2] = t3 + 60;
  vu.ready[20][3] = t3 + 60;
  vu.ready[21][0] = t3 + 65;
  vu.ready[21][1] = t3 + 65;
  vu.ready[21][2] = t3 + 65;
  vu.ready[21][3] = t3 + 65;
  vu.ready[25][0] = t3 + 49;
  vu.ready[25][1] = t3 + 49;
  vu.ready[25][2] = t3 + 49;
  vu.ready[25][3] = t3 + 49;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 41;
  vu.ready[28][1] = t3 + 41;
  vu.ready[28][2] = t3 + 41;
  vu.ready[28][3] = t3 + 41;
  vu.ready[29][0] = t3 + 48;
  vu.ready[29][1] = t3 + 48;
  vu.ready[29][2] = t3 + 48;
  vu.ready[30][0] = t3 + 51;
  vu.ready[30][1] = t3 + 51;
  vu.ready[30][2] = t3 + 51;
  vu.ready[31][0] = t3 + 47;
  vu.ready[31][1] = t3 + 47;
  vu.ready[31][2] = t3 + 47;
  vu.ready[31][3] = t3 + 54;
  DrainRing(vu);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 73;
  rs.pc = 0x3428;
  rs.cycles = cycles + 74;
  return Vu1Program10Block3428FastE0(vu, rs, limit);
}

// 0x31D8: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 74.
void Vu1Program10Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 74 > limit) return;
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
  // 0x31D8  NOP | SQ.xyzw vf20, 1(vi12)  (t1)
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x31E0;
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
    vu.regs.vi[5] = vi5;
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
  // 0x31E0  NOP | DIV Q, vf00w, vf31w  (t2)
  LandQp(vu, t2);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_31E0 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const u64 t3 = std::max({t2 + 1, vu.ready[21][3]});
  // 0x31E8  NOP | MTIR vi02, vf21w  (t3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x31F0  MULAx.xyzw ACC, vf01, vf25x | FCAND vi01, 0x0003E0  (t3 + 1)
  LandFlags(vu, t3 + 1);
  vi1 = (vu.clip & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_31F0 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F0);
  mac_next = Mac<15>(r_31F0);
  macs |= mac_next;
  // 0x31F8  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi07, vi07, 0x4  (t3 + 2)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_31F8 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_31F8);
  mac_next = Mac<15>(r_31F8);
  macs |= mac_next;
  // 0x3200  MADDAz.xyzw ACC, vf03, vf25z | IOR vi09, vi09, vi01  (t3 + 3)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_3200 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3200);
  mac_next = Mac<15>(r_3200);
  macs |= mac_next;
  // 0x3208  NOP | IADD vi06, vi06, vi01  (t3 + 4)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3210  FTOI0.xyzw vf20, vf28 | IADDIU vi09, vi09, 0x7FFF  (t3 + 5)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x3218  MULq.xyz vf31, vf31, Q | IAND vi09, vi09, vi03  (t3 + 6)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  q = qn_31E0;
  const V r_3218 = Mul(Clamp(vf31), Splat(q));
  vf31 = Blend<14>(vf31, r_3218);
  mac_next = Mac<14>(r_3218);
  macs |= mac_next;
  // 0x3220  ADD.w vf31, vf24, vf19 | IOR vi02, vi02, vi09  (t3 + 7)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_3220 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3220);
  mac_next = Mac<1>(r_3220);
  macs |= mac_next;
  // 0x3228  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 8)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x3230  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 9)
  const V lq_3230 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3230);
  // 0x3238  SUB.xyz vf30, vf31, vf18 | IOR vi09, vi08, vi01  (t3 + 10)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_3238 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3238);
  mac_next = Mac<14>(r_3238);
  macs |= mac_next;
  // 0x3240  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 11)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x3248  MADDw.xyzw vf31, vf04, vf25w | ISUBIU vi11, vi11, 0x1  (t3 + 12)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  const V r_3248 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3248);
  mac_next = Mac<15>(r_3248);
  macs |= mac_next;
  // 0x3250  NOP | ISW.w vi02, 2(vi12)  (t3 + 13)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3258  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 14)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3260  CLIPw.xyz vf30, vf24w | IBNE vi11, vi00, 0x31D8  (t3 + 15)
  const bool b_3260 = vi11 != 0u;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3260 = clip_next;
  // 0x3268  NOP | LQ.xyzw vf25, 0(vi07)  (t3 + 16)
  const V lq_3268 = LoadQuad(data, (vi7 & 1023u));
  vf25 = Blend<15>(vf25, lq_3268);
  if (b_3260) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_31E0;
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
    vu.ready[25][0] = t3 + 20;
    vu.ready[25][1] = t3 + 20;
    vu.ready[25][2] = t3 + 20;
    vu.ready[25][3] = t3 + 20;
    vu.ready[28][0] = t3 + 13;
    vu.ready[28][1] = t3 + 13;
    vu.ready[28][2] = t3 + 13;
    vu.ready[28][3] = t3 + 13;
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
    vu.ring_head = (vu.ring_head + 9u) & 7;
    vu.cycle = t3 + 17;
    rs.pc = 0x31D8;
    rs.cycles = cycles + 19;
    return Vu1Program10Block31D8E0(vu, rs, limit);
  }
  // 0x3270  NOP | DIV Q, vf00w, vf31w  (t3 + 17)
  const u32 qn_3270 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3278  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 18)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3280  NOP | IADDIU vi07, vi07, 0x4  (t3 + 19)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x3288  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t3 + 20)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_3288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3288);
  mac_next = Mac<15>(r_3288);
  macs |= mac_next;
  // 0x3290  MADDAy.xyzw ACC, vf02, vf25y | SQ.xyzw vf29, 0(vi12)  (t3 + 21)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_3290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3290);
  mac_next = Mac<15>(r_3290);
  macs |= mac_next;
  // 0x3298  MADDAz.xyzw ACC, vf03, vf25z | FCAND vi01, 0x0003E0  (t3 + 22)
  vi1 = (c_3260 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_3298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3298);
  mac_next = Mac<15>(r_3298);
  macs |= mac_next;
  // 0x32A0  NOP | MTIR vi02, vf21w  (t3 + 23)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x32A8  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t3 + 24)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_3270;
  const V r_32A8 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_32A8);
  mac_next = Mac<14>(r_32A8);
  macs |= mac_next;
  // 0x32B0  MULq.xyz vf29, vf27, Q | IADDIU vi09, vi09, 0x7FFF  (t3 + 25)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_32B0 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_32B0);
  mac_next = Mac<14>(r_32B0);
  macs |= mac_next;
  // 0x32B8  NOP | IADD vi06, vi06, vi01  (t3 + 26)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x32C0  ADD.w vf31, vf24, vf19 | IAND vi09, vi09, vi03  (t3 + 27)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_32C0 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_32C0);
  mac_next = Mac<1>(r_32C0);
  macs |= mac_next;
  // 0x32C8  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t3 + 28)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_32C8 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_32C8);
  mac_next = Mac<14>(r_32C8);
  macs |= mac_next;
  // 0x32D0  NOP | IOR vi09, vi01, vi08  (t3 + 29)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  // 0x32D8  FTOI0.xyzw vf20, vf28 | IOR vi09, vi09, vi10  (t3 + 30)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x32E0  FTOI4.xyzw vf21, vf31 | IOR vi08, vi00, vi01  (t3 + 31)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x32E8  MADDw.xyzw vf31, vf04, vf25w | ISW.w vi02, 2(vi12)  (t3 + 32)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_32E8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_32E8);
  mac_next = Mac<15>(r_32E8);
  macs |= mac_next;
  // 0x32F0  CLIPw.xyz vf30, vf18w | IADDIU vi12, vi12, 0x3  (t3 + 33)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x32F8  CLIPw.xyz vf30, vf24w | LQ.xyzw vf27, -2(vi07)  (t3 + 34)
  const V lq_32F8 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_32F8 = clip_next;
  vf27 = Blend<15>(vf27, lq_32F8);
  // 0x3300  NOP | DIV Q, vf00w, vf31w  (t3 + 36)
  const u32 qn_3300 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x3308  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 37)
  const V lq_3308 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_3308);
  // 0x3310  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 38)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x3318  NOP | FCAND vi01, 0x0003E0  (t3 + 39)
  vi1 = (c_32F8 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x3320  NOP | IADD vi06, vi06, vi01  (t3 + 40)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  // 0x3328  NOP | IOR vi09, vi09, vi01  (t3 + 41)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x3330  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 42)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  // 0x3338  MULq.xyz vf31, vf31, Q | SQ.xyzw vf21, 2(vi12)  (t3 + 43)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  q = qn_3300;
  const V r_3338 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_3338);
  mac_next = Mac<14>(r_3338);
  macs |= mac_next;
  // 0x3340  MULq.xyz vf29, vf27, Q | MTIR vi02, vf21w  (t3 + 44)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_3340 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_3340);
  mac_next = Mac<14>(r_3340);
  macs |= mac_next;
  // 0x3348  NOP | LQ.xyzw vf25, 0(vi05)  (t3 + 45)
  const V lq_3348 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_3348);
  // 0x3350  NOP | IAND vi09, vi09, vi03  (t3 + 46)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x3358  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf20, 1(vi12)  (t3 + 47)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_3358 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_3358);
  mac_next = Mac<14>(r_3358);
  macs |= mac_next;
  // 0x3360  NOP | IADDIU vi04, vi05, 0x100  (t3 + 48)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  // 0x3368  NOP | IOR vi02, vi02, vi09  (t3 + 49)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3370  ADD.w vf31, vf24, vf19 | IOR vi09, vi01, vi08  (t3 + 50)
  vi9 = (vi1 | vi8) & 0xFFFFu;
  const V r_3370 = Add(Clamp(vf24), Clamp(vf19));
  vf31 = Blend<1>(vf31, r_3370);
  mac_next = Mac<1>(r_3370);
  macs |= mac_next;
  // 0x3378  CLIPw.xyz vf30, vf18w | IOR vi09, vi09, vi10  (t3 + 51)
  vi9 = (vi9 | vi10) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x3380  CLIPw.xyz vf30, vf24w | IOR vi08, vi00, vi01  (t3 + 52)
  vi8 = (0u | vi1) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_3380 = clip_next;
  // 0x3388  NOP | ISW.w vi02, 2(vi12)  (t3 + 53)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3390  NOP | SQ.xyzw vf25, 6(vi04)  (t3 + 54)
  StoreQuad(data, ((vi4 + 6u) & 1023u), vf25);
  // 0x3398  NOP | IADDIU vi12, vi12, 0x3  (t3 + 55)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  // 0x33A0  FTOI0.xyzw vf20, vf28 | ISUB vi06, vi06, vi13  (t3 + 56)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf28));
  // 0x33A8  NOP | XGKICK vi04  (t3 + 57)
  vu.Kick(vi4);
  // 0x33B0  NOP | SQ.xyzw vf29, 0(vi12)  (t3 + 58)
  StoreQuad(data, (vi12 & 1023u), vf29);
  // 0x33B8  NOP | IADDIU vi05, vi04, 0x6  (t3 + 59)
  vi5 = (vi4 + 0x6u) & 0xFFFFu;
  // 0x33C0  NOP | FCAND vi01, 0x0003E0  (t3 + 60)
  vi1 = (c_3380 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x33C8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t3 + 61)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x33D0  NOP | IOR vi09, vi09, vi01  (t3 + 62)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  // 0x33D8  NOP | IBGEZ vi06, 0x3428  (t3 + 63)
  const bool b_33D8 = (vi6 & 0x8000u) == 0;
  // 0x33E0  NOP | IADDIU vi09, vi09, 0x7FFF  (t3 + 64)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_33D8) {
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
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_3300;
    vu.q_due = t3 + 43;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[20][0] = t3 + 60;
    vu.ready[20][1] = t3 + 60;
    vu.ready[20][2] = t3 + 60;
    vu.ready[20][3] = t3 + 60;
    vu.ready[21][0] = t3 + 65;
    vu.ready[21][1] = t3 + 65;
    vu.ready[21][2] = t3 + 65;
    vu.ready[21][3] = t3 + 65;
    vu.ready[25][0] = t3 + 49;
    vu.ready[25][1] = t3 + 49;
    vu.ready[25][2] = t3 + 49;
    vu.ready[25][3] = t3 + 49;
    vu.ready[27][0] = t3 + 38;
    vu.ready[27][1] = t3 + 38;
    vu.ready[27][2] = t3 + 38;
    vu.ready[27][3] = t3 + 38;
    vu.ready[28][0] = t3 + 41;
    vu.ready[28][1] = t3 + 41;
    vu.ready[28][2] = t3 + 41;
    vu.ready[28][3] = t3 + 41;
    vu.ready[29][0] = t3 + 48;
    vu.ready[29][1] = t3 + 48;
    vu.ready[29][2] = t3 + 48;
    vu.ready[30][0] = t3 + 51;
    vu.ready[30][1] = t3 + 51;
    vu.ready[30][2] = t3 + 51;
    vu.ready[31][0] = t3 + 47;
    vu.ready[31][1] = t3 + 47;
    vu.ready[31][2] = t3 + 47;
    vu.ready[31][3] = t3 + 54;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.ring_head = (vu.ring_head + 25u) & 7;
    vu.cycle = t3 + 65;
    rs.pc = 0x3428;
    rs.cycles = cycles + 66;
    return Vu1Program10Block3428E0(vu, rs, limit);
  }
  // 0x33E8  NOP | IAND vi09, vi09, vi03  (t3 + 65)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x33F0  NOP | SQ.xyzw vf21, 2(vi12)  (t3 + 66)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x33F8  NOP | SQ.xyzw vf20, 1(vi12)  (t3 + 67)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x3400  NOP | MTIR vi02, vf21w  (t3 + 68)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x3408  NOP | IOR vi02, vi02, vi09  (t3 + 69)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x3410  NOP | ISW.w vi02, 2(vi12)  (t3 + 70)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x3418  NOP | XGKICK vi05  (t3 + 71)
  vu.Kick(vi5);
  // 0x3420  NOP | NOP  (t3 + 72)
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
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_3300;
  vu.q_due = t3 + 43;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[20][0] = t3 + 60;
  vu.ready[20][1] = t3 + 60;
  vu.ready[20][2] = t3 + 60;
  vu.ready[20][3] = t3 + 60;
  vu.ready[21][0] = t3 + 65;
  vu.ready[21][1] = t3 + 65;
  vu.ready[21][2] = t3 + 65;
  vu.ready[21][3] = t3 + 65;
  vu.ready[25][0] = t3 + 49;
  vu.ready[25][1] = t3 + 49;
  vu.ready[25][2] = t3 + 49;
  vu.ready[25][3] = t3 + 49;
  vu.ready[27][0] = t3 + 38;
  vu.ready[27][1] = t3 + 38;
  vu.ready[27][2] = t3 + 38;
  vu.ready[27][3] = t3 + 38;
  vu.ready[28][0] = t3 + 41;
  vu.ready[28][1] = t3 + 41;
  vu.ready[28][2] = t3 + 41;
  vu.ready[28][3] = t3 + 41;
  vu.ready[29][0] = t3 + 48;
  vu.ready[29][1] = t3 + 48;
  vu.ready[29][2] = t3 + 48;
  vu.ready[30][0] = t3 + 51;
  vu.ready[30][1] = t3 + 51;
  vu.ready[30][2] = t3 + 51;
  vu.ready[31][0] = t3 + 47;
  vu.ready[31][1] = t3 + 47;
  vu.ready[31][2] = t3 + 47;
  vu.ready[31][3] = t3 + 54;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 25u) & 7;
  vu.cycle = t3 + 73;
  rs.pc = 0x3428;
  rs.cycles = cycles + 74;
  return Vu1Program10Block3428E0(vu, rs, limit);
}

// 0x3428: the block's plain copy; carries 0x3430 0x3438; cost 1.
void Vu1Program10Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3428  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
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
  if (cycles + 2 > limit) {
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
    rs.cycles = cycles + 1;
    rs.end_pending = 1;
    return;
  }
  // 0x3430  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x3438;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x3428: its entry copy, for the tail calls of translated predecessors; carries 0x3430 0x3438; cost 1.
void Vu1Program10Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3428  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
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
  if (cycles + 2 > limit) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
    rs.cycles = cycles + 1;
    rs.end_pending = 1;
    return;
  }
  // 0x3430  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x3438;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x3428: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x3430 0x3438; cost 1.
void Vu1Program10Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3428  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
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
  if (cycles + 2 > limit) {
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
    rs.cycles = cycles + 1;
    rs.end_pending = 1;
    return;
  }
  // 0x3430  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x3438;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x3428: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); carries 0x3430 0x3438; cost 1.
void Vu1Program10Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3428  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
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
  if (cycles + 2 > limit) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3430;
    rs.cycles = cycles + 1;
    rs.end_pending = 1;
    return;
  }
  // 0x3430  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 2;
  rs.pc = 0x3438;
  rs.cycles = cycles + 2;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x3430: the block's plain copy; carries 0x3438; cost 1.
void Vu1Program10Block3430(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3430  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3438;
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
    rs.cycles = cycles + 1;
    return;
  }
  if (cycles + 3 > limit) {
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t0 + 1;
    rs.pc = 0x3438;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3438  NOP | B 0x30F0  (t0 + 1)
  // 0x3440  NOP | NOP  (t0 + 2)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 3;
  rs.pc = 0x30F0;
  rs.cycles = cycles + 3;
  return Vu1Program10Block30F0(vu, rs, limit);
}

// 0x3430: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x3438; cost 1.
void Vu1Program10Block3430Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 1 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3430  NOP | NOP  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3438;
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
    rs.cycles = cycles + 1;
    return;
  }
  if (cycles + 3 > limit) {
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t0 + 1;
    rs.pc = 0x3438;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3438  NOP | B 0x30F0  (t0 + 1)
  // 0x3440  NOP | NOP  (t0 + 2)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 3;
  rs.pc = 0x30F0;
  rs.cycles = cycles + 3;
  return Vu1Program10Block30F0Fast(vu, rs, limit);
}

// 0x3438: the block's plain copy; cost 2.
void Vu1Program10Block3438(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3438  NOP | B 0x30F0  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3440;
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
    rs.branch_target = 0x30F0u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3440  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x30F0;
  rs.cycles = cycles + 2;
  return Vu1Program10Block30F0(vu, rs, limit);
}

// 0x3438: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
void Vu1Program10Block3438Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x3438  NOP | B 0x30F0  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x3440;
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
    rs.branch_target = 0x30F0u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3440  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x30F0;
  rs.cycles = cycles + 2;
  return Vu1Program10Block30F0Fast(vu, rs, limit);
}

const u32 kVu1Program10Code[] = {
    1,
    0x30F0, 214,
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
    0x8000033C, 0x000002FF, 0x40000796, 0x000002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program10Starts[] = {0x30F0, 0x31D8, 0x3428, 0x3430, 0x3438};
const zo2zori::VuBlock kVu1Program10Blocks[] = {
    Vu1Program10Block30F0,
    Vu1Program10Block31D8,
    Vu1Program10Block3428,
    Vu1Program10Block3430,
    Vu1Program10Block3438,
};
const u8 kVu1Program10Knows[] = {0, 1, 0, 0, 0};
const zo2zori::VuBlock kVu1Program10SafeBlocks[] = {
    Vu1Program10Block30F0,
    Vu1Program10Block31D8Safe,
    Vu1Program10Block3428,
    Vu1Program10Block3430,
    Vu1Program10Block3438,
};
const zo2zori::VuBlock kVu1Program10FastBlocks[] = {
    Vu1Program10Block30F0Fast,
    Vu1Program10Block31D8Fast,
    Vu1Program10Block3428Fast,
    Vu1Program10Block3430Fast,
    Vu1Program10Block3438Fast,
};
const zo2zori::VuBlock kVu1Program10FastSafeBlocks[] = {
    Vu1Program10Block30F0Fast,
    Vu1Program10Block31D8FastSafe,
    Vu1Program10Block3428Fast,
    Vu1Program10Block3430Fast,
    Vu1Program10Block3438Fast,
};

}  // namespace vu_generated
