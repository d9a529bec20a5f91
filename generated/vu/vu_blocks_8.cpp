// VU1 program 8 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_8.h"

#include <algorithm>

#include "generated/vu/vu_blocks_2.h"
#include "generated/vu/vu_blocks_15.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0020: the block's plain copy; cost 67.
void Vu1Program8Block0020(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 67 > limit) return;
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
  // 0x0020  NOP | LQ.xyzw vf04, 3(vi00)  (t0)
  const V lq_0020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_0020);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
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
    vu.ready[4][0] = t0 + 4;
    vu.ready[4][1] = t0 + 4;
    vu.ready[4][2] = t0 + 4;
    vu.ready[4][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0028;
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
    vu.ready[4][0] = t0 + 4;
    vu.ready[4][1] = t0 + 4;
    vu.ready[4][2] = t0 + 4;
    vu.ready[4][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t1 = std::max({t0 + 1, vu.ready[1][0], vu.ready[1][1], vu.ready[1][2], vu.ready[1][3], vu.ready[5][0]});
  // 0x0028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t1)
  const V lq_0028 = LoadQuad(data, 5u);
  const V r_0028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0028);
  mac_next = Mac<15>(r_0028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_0028);
  const u64 t2 = std::max({t1 + 1, vu.ready[2][0], vu.ready[2][1], vu.ready[2][2], vu.ready[2][3], vu.ready[5][1]});
  // 0x0030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t2)
  const V lq_0030 = LoadQuad(data, 6u);
  const V r_0030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0030);
  mac_next = Mac<15>(r_0030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_0030);
  // 0x0038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t2 + 1)
  const V lq_0038 = LoadQuad(data, 7u);
  const V r_0038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0038);
  mac_next = Mac<15>(r_0038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_0038);
  // 0x0040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t2 + 2)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_0040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_0040);
  mac_next = Mac<15>(r_0040);
  macs |= mac_next;
  // 0x0048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t2 + 3)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_0048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0048);
  mac_next = Mac<15>(r_0048);
  macs |= mac_next;
  // 0x0050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t2 + 4)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_0050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0050);
  mac_next = Mac<15>(r_0050);
  macs |= mac_next;
  // 0x0058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t2 + 5)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_0058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0058);
  mac_next = Mac<15>(r_0058);
  macs |= mac_next;
  // 0x0060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t2 + 6)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_0060);
  mac_next = Mac<15>(r_0060);
  macs |= mac_next;
  // 0x0068  MULAx.xyzw ACC, vf01, vf07x | XGKICK vi14  (t2 + 7)
  vu.Kick(vi14);
  const V r_0068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0068);
  mac_next = Mac<15>(r_0068);
  macs |= mac_next;
  // 0x0070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t2 + 8)
  const V r_0070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0070);
  mac_next = Mac<15>(r_0070);
  macs |= mac_next;
  // 0x0078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t2 + 9)
  const V r_0078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0078);
  mac_next = Mac<15>(r_0078);
  macs |= mac_next;
  // 0x0080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t2 + 10)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_0080);
  mac_next = Mac<15>(r_0080);
  macs |= mac_next;
  // 0x0088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t2 + 11)
  const V r_0088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0088);
  mac_next = Mac<15>(r_0088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x0090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t2 + 12)
  const V r_0090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0090);
  mac_next = Mac<15>(r_0090);
  macs |= mac_next;
  // 0x0098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t2 + 13)
  const V r_0098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0098);
  mac_next = Mac<15>(r_0098);
  macs |= mac_next;
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t2 + 14)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  mac_next = Mac<15>(r_00A0);
  macs |= mac_next;
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t2 + 15)
  const V r_00A8 = Add(Clamp(vf18), Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_00A8);
  mac_next = Mac<1>(r_00A8);
  macs |= mac_next;
  // 0x00B0  NOP | NOP  (t2 + 16)
  // 0x00B8  NOP | NOP  (t2 + 17)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t2 + 18)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t2 + 19)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t2 + 20)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t2 + 21)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t2 + 22)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t2 + 23)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t2 + 24)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t2 + 25)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t2 + 26)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  mac_next = Mac<15>(r_0100);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t2 + 27)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t2 + 28)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t2 + 29)
  const V r_0118 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  mac_next = Mac<1>(r_0118);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t2 + 30)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  mac_next = Mac<12>(r_0120);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t2 + 31)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t2 + 32)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t2 + 33)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t2 + 34)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t2 + 35)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t2 + 36)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  mac_next = Mac<15>(r_0150);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t2 + 37)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  mac_next = Mac<15>(r_0158);
  macs |= mac_next;
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t2 + 38)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  mac_next = Mac<15>(r_0160);
  macs |= mac_next;
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t2 + 39)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t2 + 40)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t2 + 41)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  mac_next = Mac<15>(r_0178);
  macs |= mac_next;
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t2 + 42)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  mac_next = Mac<15>(r_0180);
  macs |= mac_next;
  const u64 t3 = std::max({t2 + 43, (vu.q_pending ? vu.q_due : 0)});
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
  vu.q_due = t3 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t2 + 25;
  vu.ready[1][1] = t2 + 25;
  vu.ready[1][2] = t2 + 25;
  vu.ready[1][3] = t2 + 25;
  vu.ready[2][0] = t2 + 26;
  vu.ready[2][1] = t2 + 26;
  vu.ready[2][2] = t2 + 26;
  vu.ready[2][3] = t2 + 26;
  vu.ready[3][0] = t2 + 27;
  vu.ready[3][1] = t2 + 27;
  vu.ready[3][2] = t2 + 27;
  vu.ready[3][3] = t2 + 27;
  vu.ready[4][0] = t2 + 28;
  vu.ready[4][1] = t2 + 28;
  vu.ready[4][2] = t2 + 28;
  vu.ready[4][3] = t2 + 28;
  vu.ready[6][0] = t1 + 4;
  vu.ready[6][1] = t1 + 4;
  vu.ready[6][2] = t1 + 4;
  vu.ready[6][3] = t1 + 4;
  vu.ready[7][0] = t2 + 4;
  vu.ready[7][1] = t2 + 4;
  vu.ready[7][2] = t2 + 4;
  vu.ready[7][3] = t2 + 4;
  vu.ready[8][0] = t2 + 29;
  vu.ready[8][1] = t2 + 29;
  vu.ready[8][2] = t2 + 29;
  vu.ready[8][3] = t2 + 29;
  vu.ready[9][0] = t2 + 30;
  vu.ready[9][1] = t2 + 30;
  vu.ready[9][2] = t2 + 30;
  vu.ready[9][3] = t2 + 30;
  vu.ready[10][0] = t2 + 31;
  vu.ready[10][1] = t2 + 31;
  vu.ready[10][2] = t2 + 31;
  vu.ready[10][3] = t2 + 31;
  vu.ready[11][0] = t2 + 34;
  vu.ready[11][1] = t2 + 34;
  vu.ready[11][2] = t2 + 34;
  vu.ready[11][3] = t2 + 34;
  vu.ready[12][0] = t3 + 16;
  vu.ready[12][1] = t3 + 16;
  vu.ready[12][2] = t3 + 16;
  vu.ready[12][3] = t3 + 16;
  vu.ready[17][3] = t2 + 33;
  vu.ready[18][0] = t2 + 34;
  vu.ready[18][1] = t2 + 34;
  vu.ready[18][3] = t2 + 19;
  vu.ready[19][0] = t2 + 30;
  vu.ready[19][1] = t2 + 30;
  vu.ready[19][2] = t2 + 30;
  vu.ready[19][3] = t2 + 30;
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
  vu.ready[31][0] = t2 + 43;
  vu.ready[31][1] = t2 + 43;
  vu.ready[31][2] = t2 + 43;
  vu.ready[31][3] = t2 + 43;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 31u) & 7;
  vu.cycle = t3 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 67;
  return Vu1Program8Block0238E0(vu, rs, limit);
}

// 0x0020: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 67.
void Vu1Program8Block0020Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 67 > limit) return;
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
  // 0x0020  NOP | LQ.xyzw vf04, 3(vi00)  (t0)
  const V lq_0020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_0020);
  if (end_pending) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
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
    vu.ready[4][0] = t0 + 4;
    vu.ready[4][1] = t0 + 4;
    vu.ready[4][2] = t0 + 4;
    vu.ready[4][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0028;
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
    vu.ready[4][0] = t0 + 4;
    vu.ready[4][1] = t0 + 4;
    vu.ready[4][2] = t0 + 4;
    vu.ready[4][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t1 = std::max({t0 + 1, vu.ready[1][0], vu.ready[1][1], vu.ready[1][2], vu.ready[1][3], vu.ready[5][0]});
  // 0x0028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t1)
  const V lq_0028 = LoadQuad(data, 5u);
  const V r_0028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0028);
  vf6 = Blend<15>(vf6, lq_0028);
  const u64 t2 = std::max({t1 + 1, vu.ready[2][0], vu.ready[2][1], vu.ready[2][2], vu.ready[2][3], vu.ready[5][1]});
  // 0x0030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t2)
  const V lq_0030 = LoadQuad(data, 6u);
  const V r_0030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0030);
  vf7 = Blend<15>(vf7, lq_0030);
  // 0x0038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t2 + 1)
  const V lq_0038 = LoadQuad(data, 7u);
  const V r_0038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0038);
  vf8 = Blend<15>(vf8, lq_0038);
  // 0x0040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t2 + 2)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_0040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_0040);
  // 0x0048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t2 + 3)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_0048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0048);
  // 0x0050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t2 + 4)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_0050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0050);
  // 0x0058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t2 + 5)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_0058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_0058);
  // 0x0060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t2 + 6)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_0060);
  // 0x0068  MULAx.xyzw ACC, vf01, vf07x | XGKICK vi14  (t2 + 7)
  vu.Kick(vi14);
  const V r_0068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0068);
  // 0x0070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t2 + 8)
  const V r_0070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0070);
  // 0x0078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t2 + 9)
  const V r_0078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_0078);
  // 0x0080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t2 + 10)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_0080);
  // 0x0088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t2 + 11)
  const V r_0088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0088);
  i_reg = 0x44FFE000u;
  // 0x0090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t2 + 12)
  const V r_0090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0090);
  // 0x0098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t2 + 13)
  const V r_0098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_0098);
  // 0x00A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t2 + 14)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_00A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_00A0);
  // 0x00A8  ADDi.w vf18, vf18, I | NOP  (t2 + 15)
  const V r_00A8 = Add(Clamp(vf18), Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_00A8);
  // 0x00B0  NOP | NOP  (t2 + 16)
  // 0x00B8  NOP | NOP  (t2 + 17)
  // 0x00C0  NOP | SQI.xyzw vf12, (vi03++)  (t2 + 18)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x00C8  NOP | IADDIU vi03, vi00, 0x10  (t2 + 19)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x00D0  NOP | LOI 255.0  (t2 + 20)
  i_reg = 0x437F0000u;
  // 0x00D8  NOP | LQI.xyzw vf01, (vi01++)  (t2 + 21)
  const V lq_00D8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_00D8);
  // 0x00E0  NOP | LQI.xyzw vf02, (vi01++)  (t2 + 22)
  const V lq_00E0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_00E0);
  // 0x00E8  NOP | LQI.xyzw vf03, (vi01++)  (t2 + 23)
  const V lq_00E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_00E8);
  // 0x00F0  NOP | LQI.xyzw vf04, (vi01++)  (t2 + 24)
  const V lq_00F0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_00F0);
  // 0x00F8  NOP | LQI.xyzw vf08, (vi03++)  (t2 + 25)
  const V lq_00F8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_00F8);
  // 0x0100  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t2 + 26)
  const V lq_0100 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0100 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_0100);
  vf9 = Blend<15>(vf9, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf10, (vi03++)  (t2 + 27)
  const V lq_0108 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_0108);
  // 0x0110  NOP | LOI 16777216.0  (t2 + 28)
  i_reg = 0x4B800000u;
  // 0x0118  ADDi.w vf17, vf17, I | LOI 2048.0  (t2 + 29)
  const V r_0118 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_0118);
  i_reg = 0x45000000u;
  // 0x0120  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t2 + 30)
  const V lq_0120 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_0120 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_0120);
  vf11 = Blend<15>(vf11, lq_0120);
  // 0x0128  NOP | XTOP vi05  (t2 + 31)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x0130  NOP | LQ.xyzw vf25, 1(vi05)  (t2 + 32)
  const V lq_0130 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_0130);
  // 0x0138  NOP | IADDIU vi07, vi05, 0x1  (t2 + 33)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x0140  NOP | ILW.x vi02, 0(vi05)  (t2 + 34)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x0148  NOP | IADDIU vi08, vi07, 0x1  (t2 + 35)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x0150  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t2 + 36)
  const V lq_0150 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_0150 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0150);
  vf26 = Blend<15>(vf26, lq_0150);
  // 0x0158  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t2 + 37)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_0158 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0158);
  // 0x0160  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t2 + 38)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_0160 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_0160);
  // 0x0168  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t2 + 39)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_0168 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_0168);
  // 0x0170  NOP | ILW.w vi10, 0(vi05)  (t2 + 40)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x0178  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t2 + 41)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_0178 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0178);
  // 0x0180  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t2 + 42)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_0180 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_0180);
  const u64 t3 = std::max({t2 + 43, (vu.q_pending ? vu.q_due : 0)});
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
  vu.q_due = t3 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t2 + 25;
  vu.ready[1][1] = t2 + 25;
  vu.ready[1][2] = t2 + 25;
  vu.ready[1][3] = t2 + 25;
  vu.ready[2][0] = t2 + 26;
  vu.ready[2][1] = t2 + 26;
  vu.ready[2][2] = t2 + 26;
  vu.ready[2][3] = t2 + 26;
  vu.ready[3][0] = t2 + 27;
  vu.ready[3][1] = t2 + 27;
  vu.ready[3][2] = t2 + 27;
  vu.ready[3][3] = t2 + 27;
  vu.ready[4][0] = t2 + 28;
  vu.ready[4][1] = t2 + 28;
  vu.ready[4][2] = t2 + 28;
  vu.ready[4][3] = t2 + 28;
  vu.ready[6][0] = t1 + 4;
  vu.ready[6][1] = t1 + 4;
  vu.ready[6][2] = t1 + 4;
  vu.ready[6][3] = t1 + 4;
  vu.ready[7][0] = t2 + 4;
  vu.ready[7][1] = t2 + 4;
  vu.ready[7][2] = t2 + 4;
  vu.ready[7][3] = t2 + 4;
  vu.ready[8][0] = t2 + 29;
  vu.ready[8][1] = t2 + 29;
  vu.ready[8][2] = t2 + 29;
  vu.ready[8][3] = t2 + 29;
  vu.ready[9][0] = t2 + 30;
  vu.ready[9][1] = t2 + 30;
  vu.ready[9][2] = t2 + 30;
  vu.ready[9][3] = t2 + 30;
  vu.ready[10][0] = t2 + 31;
  vu.ready[10][1] = t2 + 31;
  vu.ready[10][2] = t2 + 31;
  vu.ready[10][3] = t2 + 31;
  vu.ready[11][0] = t2 + 34;
  vu.ready[11][1] = t2 + 34;
  vu.ready[11][2] = t2 + 34;
  vu.ready[11][3] = t2 + 34;
  vu.ready[12][0] = t3 + 16;
  vu.ready[12][1] = t3 + 16;
  vu.ready[12][2] = t3 + 16;
  vu.ready[12][3] = t3 + 16;
  vu.ready[17][3] = t2 + 33;
  vu.ready[18][0] = t2 + 34;
  vu.ready[18][1] = t2 + 34;
  vu.ready[18][3] = t2 + 19;
  vu.ready[19][0] = t2 + 30;
  vu.ready[19][1] = t2 + 30;
  vu.ready[19][2] = t2 + 30;
  vu.ready[19][3] = t2 + 30;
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
  vu.ready[31][0] = t2 + 43;
  vu.ready[31][1] = t2 + 43;
  vu.ready[31][2] = t2 + 43;
  vu.ready[31][3] = t2 + 43;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t3 + 22;
  rs.pc = 0x0238;
  rs.cycles = cycles + 67;
  return Vu1Program8Block0238FastE0(vu, rs, limit);
}

// 0x0238: the block's plain copy; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF19 VF31.
// The same code as Vu1Program15Block0238.
void Vu1Program8Block0238(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program15Block0238(vu, rs, limit); }

// 0x0238: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238E0.
void Vu1Program8Block0238E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238E0(vu, rs, limit); }

// 0x0238: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 77.
// Reads unclamped, as FMAC results of every path into it: VF19 VF31.
// The same code as Vu1Program15Block0238Fast.
void Vu1Program8Block0238Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program15Block0238Fast(vu, rs, limit); }

// 0x0238: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x04A0; cost 77.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program2Block0238FastE0.
void Vu1Program8Block0238FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastE0(vu, rs, limit); }

// 0x0238: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 77.
// The same code as Vu1Program2Block0238FastSafe.
void Vu1Program8Block0238FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238FastSafe(vu, rs, limit); }

// 0x0238: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 77.
// The same code as Vu1Program2Block0238Safe.
void Vu1Program8Block0238Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block0238Safe(vu, rs, limit); }

// 0x04A0: the block's plain copy; cost 2.
// The same code as Vu1Program2Block04A0.
void Vu1Program8Block04A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0(vu, rs, limit); }

// 0x04A0: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program2Block04A0E0.
void Vu1Program8Block04A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0E0(vu, rs, limit); }

// 0x04A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0Fast.
void Vu1Program8Block04A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0Fast(vu, rs, limit); }

// 0x04A0: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program2Block04A0FastE0.
void Vu1Program8Block04A0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program2Block04A0FastE0(vu, rs, limit); }

const u32 kVu1Program8Code[] = {
    1,
    0x0020, 292,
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
};

const u32 kVu1Program8Starts[] = {0x0020, 0x0238, 0x04A0};
const zo2zori::VuBlock kVu1Program8Blocks[] = {
    Vu1Program8Block0020,
    Vu1Program8Block0238,
    Vu1Program8Block04A0,
};
const u8 kVu1Program8Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program8SafeBlocks[] = {
    Vu1Program8Block0020,
    Vu1Program8Block0238Safe,
    Vu1Program8Block04A0,
};
const zo2zori::VuBlock kVu1Program8FastBlocks[] = {
    Vu1Program8Block0020Fast,
    Vu1Program8Block0238Fast,
    Vu1Program8Block04A0Fast,
};
const zo2zori::VuBlock kVu1Program8FastSafeBlocks[] = {
    Vu1Program8Block0020Fast,
    Vu1Program8Block0238FastSafe,
    Vu1Program8Block04A0Fast,
};

}  // namespace vu_generated
