// VU1 program 35 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_35.h"

#include <algorithm>

#include "generated/vu/vu_blocks_33.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x12E0: the block's plain copy; cost 26.
void Vu1Program35Block12E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 26 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf25 = Load(vu.regs.vf[25]);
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
  // 0x12E0  SUB.xyzw vf20, vf00, vf00 | XTOP vi05  (t0)
  vi5 = (vu.top) & 0xFFFFu;
  const V r_12E0 = Sub(Vf00(), Vf00());
  vf20 = Blend<15>(vf20, r_12E0);
  mac_next = Mac<15>(r_12E0);
  macs |= mac_next;
  const u32 m_12E0 = mac_next, o_12E0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[25], vf25);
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
    vu.ready[20][0] = t0 + 4;
    vu.ready[20][1] = t0 + 4;
    vu.ready[20][2] = t0 + 4;
    vu.ready[20][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_12E0, StatusAfter(status0, o_12E0, m_12E0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x12E8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[25], vf25);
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
    vu.ready[20][0] = t0 + 4;
    vu.ready[20][1] = t0 + 4;
    vu.ready[20][2] = t0 + 4;
    vu.ready[20][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_12E0, StatusAfter(status0, o_12E0, m_12E0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x12E8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 1)
  const V lq_12E8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12E8);
  // 0x12F0  NOP | IADDIU vi07, vi05, 0x1  (t0 + 2)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x12F8  NOP | ILW.x vi02, 0(vi05)  (t0 + 3)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1300  NOP | IADDIU vi08, vi07, 0x1  (t0 + 4)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x1308  MULAx.xyzw ACC, vf01, vf25x | LOI 128.0  (t0 + 5)
  const V r_1308 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1308);
  mac_next = Mac<15>(r_1308);
  macs |= mac_next;
  i_reg = 0x43000000u;
  // 0x1310  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 6)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1310 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  mac_next = Mac<15>(r_1310);
  macs |= mac_next;
  // 0x1318  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 7)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  mac_next = Mac<15>(r_1318);
  macs |= mac_next;
  // 0x1320  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 8)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1320);
  mac_next = Mac<15>(r_1320);
  macs |= mac_next;
  // 0x1328  ADDi.yw vf20, vf20, I | ILW.w vi10, 0(vi05)  (t0 + 9)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  const V r_1328 = Add(vf20, Splat(0x43000000u));
  vf20 = Blend<5>(vf20, r_1328);
  mac_next = Mac<5>(r_1328);
  macs |= mac_next;
  // 0x1330  NOP | IADDIU vi12, vi05, 0x109  (t0 + 10)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  // 0x1338  NOP | IADD vi06, vi00, vi00  (t0 + 11)
  vi6 = (0u + 0u) & 0xFFFFu;
  const u64 t1 = std::max({t0 + 12, (vu.q_pending ? vu.q_due : 0)});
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
  const V r_1398 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1398);
  mac_next = Mac<14>(r_1398);
  macs |= mac_next;
  // 0x13A0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_13A0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_13A0);
  // 0x13A8  NOP | NOP  (t1 + 13)
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_1340;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[20][0] = t1 + 5;
  vu.ready[20][1] = t1 + 5;
  vu.ready[20][2] = t1 + 5;
  vu.ready[20][3] = t1 + 5;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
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
  vu.ring_head = (vu.ring_head + 8u) & 7;
  vu.cycle = t1 + 14;
  rs.pc = 0x13B0;
  rs.cycles = cycles + 26;
  return Vu1Program35Block13B0E0(vu, rs, limit);
}

// 0x12E0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 26.
void Vu1Program35Block12E0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 26 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf25 = Load(vu.regs.vf[25]);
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
  // 0x12E0  SUB.xyzw vf20, vf00, vf00 | XTOP vi05  (t0)
  vi5 = (vu.top) & 0xFFFFu;
  const V r_12E0 = Sub(Vf00(), Vf00());
  vf20 = Blend<15>(vf20, r_12E0);
  if (end_pending) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[25], vf25);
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
    vu.ready[20][0] = t0 + 4;
    vu.ready[20][1] = t0 + 4;
    vu.ready[20][2] = t0 + 4;
    vu.ready[20][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x12E8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[25], vf25);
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
    vu.ready[20][0] = t0 + 4;
    vu.ready[20][1] = t0 + 4;
    vu.ready[20][2] = t0 + 4;
    vu.ready[20][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x12E8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 1)
  const V lq_12E8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12E8);
  // 0x12F0  NOP | IADDIU vi07, vi05, 0x1  (t0 + 2)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x12F8  NOP | ILW.x vi02, 0(vi05)  (t0 + 3)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1300  NOP | IADDIU vi08, vi07, 0x1  (t0 + 4)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x1308  MULAx.xyzw ACC, vf01, vf25x | LOI 128.0  (t0 + 5)
  const V r_1308 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1308);
  i_reg = 0x43000000u;
  // 0x1310  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 6)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1310 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  // 0x1318  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 7)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  // 0x1320  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 8)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1320);
  // 0x1328  ADDi.yw vf20, vf20, I | ILW.w vi10, 0(vi05)  (t0 + 9)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  const V r_1328 = Add(vf20, Splat(0x43000000u));
  vf20 = Blend<5>(vf20, r_1328);
  // 0x1330  NOP | IADDIU vi12, vi05, 0x109  (t0 + 10)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  // 0x1338  NOP | IADD vi06, vi00, vi00  (t0 + 11)
  vi6 = (0u + 0u) & 0xFFFFu;
  const u64 t1 = std::max({t0 + 12, (vu.q_pending ? vu.q_due : 0)});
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
  const V r_1398 = Sub(vf30, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1398);
  // 0x13A0  NOP | LQ.xyzw vf12, 20(vi01)  (t1 + 12)
  const V lq_13A0 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_13A0);
  // 0x13A8  NOP | NOP  (t1 + 13)
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[25], vf25);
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
  vu.q_next = qn_1340;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[20][0] = t1 + 5;
  vu.ready[20][1] = t1 + 5;
  vu.ready[20][2] = t1 + 5;
  vu.ready[20][3] = t1 + 5;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 12;
  vu.ready[31][1] = t0 + 12;
  vu.ready[31][2] = t0 + 12;
  vu.ready[31][3] = t0 + 12;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 14;
  rs.pc = 0x13B0;
  rs.cycles = cycles + 26;
  return Vu1Program35Block13B0FastE0(vu, rs, limit);
}

// 0x13B0: the block's plain copy; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program35Block13B0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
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
    return Vu1Program35Block13B0E0(vu, rs, limit);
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
    return Vu1Program35Block15F8E0(vu, rs, limit);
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
  return Vu1Program35Block15F8E0(vu, rs, limit);
}

// 0x13B0: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x15F8; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program33Block13B0E0.
void Vu1Program35Block13B0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block13B0E0(vu, rs, limit); }

// 0x13B0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
void Vu1Program35Block13B0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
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
    return Vu1Program35Block13B0FastE0(vu, rs, limit);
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
    return Vu1Program35Block15F8FastE0(vu, rs, limit);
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
  return Vu1Program35Block15F8FastE0(vu, rs, limit);
}

// 0x13B0: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x15F8; cost 73.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program33Block13B0FastE0.
void Vu1Program35Block13B0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block13B0FastE0(vu, rs, limit); }

// 0x13B0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 73.
// The same code as Vu1Program33Block13B0FastSafe.
void Vu1Program35Block13B0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block13B0FastSafe(vu, rs, limit); }

// 0x13B0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 73.
// The same code as Vu1Program33Block13B0Safe.
void Vu1Program35Block13B0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block13B0Safe(vu, rs, limit); }

// 0x15F8: the block's plain copy; cost 2.
// The same code as Vu1Program33Block15F8.
void Vu1Program35Block15F8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block15F8(vu, rs, limit); }

// 0x15F8: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program33Block15F8E0.
void Vu1Program35Block15F8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block15F8E0(vu, rs, limit); }

// 0x15F8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program33Block15F8Fast.
void Vu1Program35Block15F8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block15F8Fast(vu, rs, limit); }

// 0x15F8: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program33Block15F8FastE0.
void Vu1Program35Block15F8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program33Block15F8FastE0(vu, rs, limit); }

// 0x1608: the block's plain copy; cost 2.
void Vu1Program35Block1608(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x1608  NOP | B 0x12E0  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1610;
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
    rs.branch_target = 0x12E0u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1610  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x12E0;
  rs.cycles = cycles + 2;
  return Vu1Program35Block12E0(vu, rs, limit);
}

// 0x1608: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
void Vu1Program35Block1608Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x1608  NOP | B 0x12E0  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x1610;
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
    rs.branch_target = 0x12E0u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x1610  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x12E0;
  rs.cycles = cycles + 2;
  return Vu1Program35Block12E0Fast(vu, rs, limit);
}

const u32 kVu1Program35Code[] = {
    1,
    0x12E0, 206,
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
    0x8000033C, 0x000002FF, 0x4000079A, 0x000002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program35Starts[] = {0x12E0, 0x13B0, 0x15F8, 0x1608};
const zo2zori::VuBlock kVu1Program35Blocks[] = {
    Vu1Program35Block12E0,
    Vu1Program35Block13B0,
    Vu1Program35Block15F8,
    Vu1Program35Block1608,
};
const u8 kVu1Program35Knows[] = {0, 1, 0, 0};
const zo2zori::VuBlock kVu1Program35SafeBlocks[] = {
    Vu1Program35Block12E0,
    Vu1Program35Block13B0Safe,
    Vu1Program35Block15F8,
    Vu1Program35Block1608,
};
const zo2zori::VuBlock kVu1Program35FastBlocks[] = {
    Vu1Program35Block12E0Fast,
    Vu1Program35Block13B0Fast,
    Vu1Program35Block15F8Fast,
    Vu1Program35Block1608Fast,
};
const zo2zori::VuBlock kVu1Program35FastSafeBlocks[] = {
    Vu1Program35Block12E0Fast,
    Vu1Program35Block13B0FastSafe,
    Vu1Program35Block15F8Fast,
    Vu1Program35Block1608Fast,
};

}  // namespace vu_generated
