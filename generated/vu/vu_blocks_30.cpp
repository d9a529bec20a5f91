// VU1 program 30 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_30.h"

#include <algorithm>

#include "generated/vu/vu_blocks_5.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x3000: the block's plain copy; cost 59.
void Vu1Program30Block3000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 59 > limit) return;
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
  // 0x3000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0)
  const V lq_3000 = LoadQuad(data, 0u);
  const V r_3000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_3000);
  mac_next = Mac<15>(r_3000);
  macs |= mac_next;
  const u32 m_3000 = mac_next, o_3000 = macs;
  vf1 = Blend<15>(vf1, lq_3000);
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_3000, StatusAfter(status0, o_3000, m_3000)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x3008;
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_3000, StatusAfter(status0, o_3000, m_3000)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x3008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 1)
  const V lq_3008 = LoadQuad(data, 4u);
  const V r_3008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_3008);
  mac_next = Mac<15>(r_3008);
  macs |= mac_next;
  vf5 = Blend<15>(vf5, lq_3008);
  // 0x3010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 2)
  const V lq_3010 = LoadQuad(data, 1u);
  const V r_3010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_3010);
  mac_next = Mac<15>(r_3010);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_3010);
  // 0x3018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 3)
  const V lq_3018 = LoadQuad(data, 2u);
  const V r_3018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_3018);
  mac_next = Mac<15>(r_3018);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_3018);
  // 0x3020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 4)
  const V lq_3020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_3020);
  // 0x3028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 5)
  const V lq_3028 = LoadQuad(data, 5u);
  const V r_3028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3028);
  mac_next = Mac<15>(r_3028);
  macs |= mac_next;
  vf6 = Blend<15>(vf6, lq_3028);
  // 0x3030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 6)
  const V lq_3030 = LoadQuad(data, 6u);
  const V r_3030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3030);
  mac_next = Mac<15>(r_3030);
  macs |= mac_next;
  vf7 = Blend<15>(vf7, lq_3030);
  // 0x3038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 7)
  const V lq_3038 = LoadQuad(data, 7u);
  const V r_3038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3038);
  mac_next = Mac<15>(r_3038);
  macs |= mac_next;
  vf8 = Blend<15>(vf8, lq_3038);
  // 0x3040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 8)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_3040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_3040);
  mac_next = Mac<15>(r_3040);
  macs |= mac_next;
  // 0x3048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 9)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_3048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3048);
  mac_next = Mac<15>(r_3048);
  macs |= mac_next;
  // 0x3050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 10)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_3050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3050);
  mac_next = Mac<15>(r_3050);
  macs |= mac_next;
  // 0x3058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 11)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_3058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3058);
  mac_next = Mac<15>(r_3058);
  macs |= mac_next;
  // 0x3060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_3060);
  mac_next = Mac<15>(r_3060);
  macs |= mac_next;
  // 0x3068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 13)
  const V r_3068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3068);
  mac_next = Mac<15>(r_3068);
  macs |= mac_next;
  // 0x3070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 14)
  const V r_3070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3070);
  mac_next = Mac<15>(r_3070);
  macs |= mac_next;
  // 0x3078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 15)
  const V r_3078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3078);
  mac_next = Mac<15>(r_3078);
  macs |= mac_next;
  // 0x3080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 16)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_3080);
  mac_next = Mac<15>(r_3080);
  macs |= mac_next;
  // 0x3088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 17)
  const V r_3088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3088);
  mac_next = Mac<15>(r_3088);
  macs |= mac_next;
  i_reg = 0x44FFE000u;
  // 0x3090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 18)
  const V r_3090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3090);
  mac_next = Mac<15>(r_3090);
  macs |= mac_next;
  // 0x3098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 19)
  const V r_3098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3098);
  mac_next = Mac<15>(r_3098);
  macs |= mac_next;
  // 0x30A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_30A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_30A0);
  mac_next = Mac<15>(r_30A0);
  macs |= mac_next;
  // 0x30A8  ADDi.w vf18, vf18, I | LQI.xyzw vf01, (vi01++)  (t0 + 21)
  const V lq_30A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_30A8);
  mac_next = Mac<1>(r_30A8);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_30A8);
  // 0x30B0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 22)
  const V lq_30B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_30B0);
  // 0x30B8  NOP | LOI 255.0  (t0 + 23)
  i_reg = 0x437F0000u;
  // 0x30C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x30C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 25)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x30D0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf03, (vi01++)  (t0 + 26)
  const V lq_30D0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30D0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_30D0);
  mac_next = Mac<15>(r_30D0);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_30D0);
  // 0x30D8  NOP | LOI 16777000.0  (t0 + 27)
  i_reg = 0x4B7FFF28u;
  // 0x30E0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 28)
  const V r_30E0 = Add(vf17, Splat(0x4B7FFF28u));
  vf17 = Blend<1>(vf17, r_30E0);
  mac_next = Mac<1>(r_30E0);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x30E8  ADDi.xy vf18, vf18, I | LQI.xyzw vf04, (vi01++)  (t0 + 29)
  const V lq_30E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30E8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_30E8);
  mac_next = Mac<12>(r_30E8);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_30E8);
  // 0x30F0  NOP | XTOP vi05  (t0 + 30)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 31)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 32)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 33)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 34)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 35)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  mac_next = Mac<15>(r_3118);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 36)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  mac_next = Mac<15>(r_3120);
  macs |= mac_next;
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 37)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  mac_next = Mac<15>(r_3128);
  macs |= mac_next;
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 38)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  mac_next = Mac<15>(r_3130);
  macs |= mac_next;
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 39)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 40)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  mac_next = Mac<15>(r_3140);
  macs |= mac_next;
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 41)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  mac_next = Mac<15>(r_3148);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 42, (vu.q_pending ? vu.q_due : 0)});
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
  vu.ready[1][0] = t0 + 25;
  vu.ready[1][1] = t0 + 25;
  vu.ready[1][2] = t0 + 25;
  vu.ready[1][3] = t0 + 25;
  vu.ready[2][0] = t0 + 26;
  vu.ready[2][1] = t0 + 26;
  vu.ready[2][2] = t0 + 26;
  vu.ready[2][3] = t0 + 26;
  vu.ready[3][0] = t0 + 30;
  vu.ready[3][1] = t0 + 30;
  vu.ready[3][2] = t0 + 30;
  vu.ready[3][3] = t0 + 30;
  vu.ready[4][0] = t0 + 33;
  vu.ready[4][1] = t0 + 33;
  vu.ready[4][2] = t0 + 33;
  vu.ready[4][3] = t0 + 33;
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
  vu.ready[10][0] = t0 + 16;
  vu.ready[10][1] = t0 + 16;
  vu.ready[10][2] = t0 + 16;
  vu.ready[10][3] = t0 + 16;
  vu.ready[11][0] = t0 + 20;
  vu.ready[11][1] = t0 + 20;
  vu.ready[11][2] = t0 + 20;
  vu.ready[11][3] = t0 + 20;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 32;
  vu.ready[18][0] = t0 + 33;
  vu.ready[18][1] = t0 + 33;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 30;
  vu.ready[19][1] = t0 + 30;
  vu.ready[19][2] = t0 + 30;
  vu.ready[19][3] = t0 + 30;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 39;
  vu.ready[26][1] = t0 + 39;
  vu.ready[26][2] = t0 + 39;
  vu.ready[26][3] = t0 + 39;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 42;
  vu.ready[31][1] = t0 + 42;
  vu.ready[31][2] = t0 + 42;
  vu.ready[31][3] = t0 + 42;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 35u) & 7;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 59;
  return Vu1Program30Block31D8E0(vu, rs, limit);
}

// 0x3000: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 59.
void Vu1Program30Block3000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 59 > limit) return;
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
  // 0x3000  SUB.xyzw vf19, vf00, vf00 | LQ.xyzw vf01, 0(vi00)  (t0)
  const V lq_3000 = LoadQuad(data, 0u);
  const V r_3000 = Sub(Vf00(), Vf00());
  vf19 = Blend<15>(vf19, r_3000);
  vf1 = Blend<15>(vf1, lq_3000);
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
    vu.ready[1][0] = t0 + 4;
    vu.ready[1][1] = t0 + 4;
    vu.ready[1][2] = t0 + 4;
    vu.ready[1][3] = t0 + 4;
    vu.ready[19][0] = t0 + 4;
    vu.ready[19][1] = t0 + 4;
    vu.ready[19][2] = t0 + 4;
    vu.ready[19][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x3008;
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
  // 0x3008  SUB.xyzw vf18, vf00, vf00 | LQ.xyzw vf05, 4(vi00)  (t0 + 1)
  const V lq_3008 = LoadQuad(data, 4u);
  const V r_3008 = Sub(Vf00(), Vf00());
  vf18 = Blend<15>(vf18, r_3008);
  vf5 = Blend<15>(vf5, lq_3008);
  // 0x3010  SUB.xyzw vf17, vf00, vf00 | LQ.xyzw vf02, 1(vi00)  (t0 + 2)
  const V lq_3010 = LoadQuad(data, 1u);
  const V r_3010 = Sub(Vf00(), Vf00());
  vf17 = Blend<15>(vf17, r_3010);
  vf2 = Blend<15>(vf2, lq_3010);
  // 0x3018  SUB.xyzw vf24, vf00, vf00 | LQ.xyzw vf03, 2(vi00)  (t0 + 3)
  const V lq_3018 = LoadQuad(data, 2u);
  const V r_3018 = Sub(Vf00(), Vf00());
  vf24 = Blend<15>(vf24, r_3018);
  vf3 = Blend<15>(vf3, lq_3018);
  // 0x3020  NOP | LQ.xyzw vf04, 3(vi00)  (t0 + 4)
  const V lq_3020 = LoadQuad(data, 3u);
  vf4 = Blend<15>(vf4, lq_3020);
  // 0x3028  MULAx.xyzw ACC, vf01, vf05x | LQ.xyzw vf06, 5(vi00)  (t0 + 5)
  const V lq_3028 = LoadQuad(data, 5u);
  const V r_3028 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3028);
  vf6 = Blend<15>(vf6, lq_3028);
  // 0x3030  MADDAy.xyzw ACC, vf02, vf05y | LQ.xyzw vf07, 6(vi00)  (t0 + 6)
  const V lq_3030 = LoadQuad(data, 6u);
  const V r_3030 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3030);
  vf7 = Blend<15>(vf7, lq_3030);
  // 0x3038  MADDAz.xyzw ACC, vf03, vf05z | LQ.xyzw vf08, 7(vi00)  (t0 + 7)
  const V lq_3038 = LoadQuad(data, 7u);
  const V r_3038 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_3038);
  vf8 = Blend<15>(vf8, lq_3038);
  // 0x3040  MADDw.xyzw vf09, vf04, vf05w | IADDIU vi03, vi00, 0x8  (t0 + 8)
  vi3 = (0u + 0x8u) & 0xFFFFu;
  const V r_3040 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf9 = Blend<15>(vf9, r_3040);
  // 0x3048  MULAx.xyzw ACC, vf01, vf06x | IADDIU vi01, vi00, 0x8  (t0 + 9)
  vi1 = (0u + 0x8u) & 0xFFFFu;
  const V r_3048 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3048);
  // 0x3050  MADDAy.xyzw ACC, vf02, vf06y | IADDIU vi02, vi00, 0xC  (t0 + 10)
  vi2 = (0u + 0xCu) & 0xFFFFu;
  const V r_3050 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3050);
  // 0x3058  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi14, vi00, 0x15  (t0 + 11)
  vi14 = (0u + 0x15u) & 0xFFFFu;
  const V r_3058 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_3058);
  // 0x3060  MADDw.xyzw vf10, vf04, vf06w | SQI.xyzw vf09, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf9);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3060 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf10 = Blend<15>(vf10, r_3060);
  // 0x3068  MULAx.xyzw ACC, vf01, vf07x | NOP  (t0 + 13)
  const V r_3068 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3068);
  // 0x3070  MADDAy.xyzw ACC, vf02, vf07y | NOP  (t0 + 14)
  const V r_3070 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3070);
  // 0x3078  MADDAz.xyzw ACC, vf03, vf07z | NOP  (t0 + 15)
  const V r_3078 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_3078);
  // 0x3080  MADDw.xyzw vf11, vf04, vf07w | SQI.xyzw vf10, (vi03++)  (t0 + 16)
  StoreQuad(data, (vi3 & 1023u), vf10);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_3080 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf11 = Blend<15>(vf11, r_3080);
  // 0x3088  MULAx.xyzw ACC, vf01, vf08x | LOI 2047.0  (t0 + 17)
  const V r_3088 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3088);
  i_reg = 0x44FFE000u;
  // 0x3090  MADDAy.xyzw ACC, vf02, vf08y | NOP  (t0 + 18)
  const V r_3090 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3090);
  // 0x3098  MADDAz.xyzw ACC, vf03, vf08z | NOP  (t0 + 19)
  const V r_3098 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf8)));
  acc = Blend<15>(acc, r_3098);
  // 0x30A0  MADDw.xyzw vf12, vf04, vf08w | SQI.xyzw vf11, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf11);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_30A0 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf8)));
  vf12 = Blend<15>(vf12, r_30A0);
  // 0x30A8  ADDi.w vf18, vf18, I | LQI.xyzw vf01, (vi01++)  (t0 + 21)
  const V lq_30A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30A8 = Add(vf18, Splat(0x44FFE000u));
  vf18 = Blend<1>(vf18, r_30A8);
  vf1 = Blend<15>(vf1, lq_30A8);
  // 0x30B0  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 22)
  const V lq_30B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_30B0);
  // 0x30B8  NOP | LOI 255.0  (t0 + 23)
  i_reg = 0x437F0000u;
  // 0x30C0  NOP | SQI.xyzw vf12, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf12);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x30C8  NOP | IADDIU vi03, vi00, 0x10  (t0 + 25)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  // 0x30D0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf03, (vi01++)  (t0 + 26)
  const V lq_30D0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30D0 = Add(vf19, Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_30D0);
  vf3 = Blend<15>(vf3, lq_30D0);
  // 0x30D8  NOP | LOI 16777000.0  (t0 + 27)
  i_reg = 0x4B7FFF28u;
  // 0x30E0  ADDi.w vf17, vf17, I | LOI 2048.0  (t0 + 28)
  const V r_30E0 = Add(vf17, Splat(0x4B7FFF28u));
  vf17 = Blend<1>(vf17, r_30E0);
  i_reg = 0x45000000u;
  // 0x30E8  ADDi.xy vf18, vf18, I | LQI.xyzw vf04, (vi01++)  (t0 + 29)
  const V lq_30E8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_30E8 = Add(vf18, Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_30E8);
  vf4 = Blend<15>(vf4, lq_30E8);
  // 0x30F0  NOP | XTOP vi05  (t0 + 30)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x30F8  NOP | LQ.xyzw vf25, 1(vi05)  (t0 + 31)
  const V lq_30F8 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_30F8);
  // 0x3100  NOP | IADDIU vi07, vi05, 0x1  (t0 + 32)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x3108  NOP | ILW.x vi02, 0(vi05)  (t0 + 33)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x3110  NOP | IADDIU vi08, vi07, 0x1  (t0 + 34)
  vi8 = (vi7 + 0x1u) & 0xFFFFu;
  // 0x3118  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t0 + 35)
  const V lq_3118 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_3118 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3118);
  vf26 = Blend<15>(vf26, lq_3118);
  // 0x3120  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t0 + 36)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_3120 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3120);
  // 0x3128  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t0 + 37)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_3128 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_3128);
  // 0x3130  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t0 + 38)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_3130 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_3130);
  // 0x3138  NOP | ILW.w vi10, 0(vi05)  (t0 + 39)
  vi10 = (LoadWord(data, (vi5 & 1023u), 3)) & 0xFFFFu;
  // 0x3140  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x104  (t0 + 40)
  vi12 = (vi5 + 0x104u) & 0xFFFFu;
  const V r_3140 = Mul(Clamp(vf5), Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3140);
  // 0x3148  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t0 + 41)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_3148 = Madd(acc, Clamp(vf6), Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_3148);
  const u64 t1 = std::max({t0 + 42, (vu.q_pending ? vu.q_due : 0)});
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
  vu.ready[1][0] = t0 + 25;
  vu.ready[1][1] = t0 + 25;
  vu.ready[1][2] = t0 + 25;
  vu.ready[1][3] = t0 + 25;
  vu.ready[2][0] = t0 + 26;
  vu.ready[2][1] = t0 + 26;
  vu.ready[2][2] = t0 + 26;
  vu.ready[2][3] = t0 + 26;
  vu.ready[3][0] = t0 + 30;
  vu.ready[3][1] = t0 + 30;
  vu.ready[3][2] = t0 + 30;
  vu.ready[3][3] = t0 + 30;
  vu.ready[4][0] = t0 + 33;
  vu.ready[4][1] = t0 + 33;
  vu.ready[4][2] = t0 + 33;
  vu.ready[4][3] = t0 + 33;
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
  vu.ready[10][0] = t0 + 16;
  vu.ready[10][1] = t0 + 16;
  vu.ready[10][2] = t0 + 16;
  vu.ready[10][3] = t0 + 16;
  vu.ready[11][0] = t0 + 20;
  vu.ready[11][1] = t0 + 20;
  vu.ready[11][2] = t0 + 20;
  vu.ready[11][3] = t0 + 20;
  vu.ready[12][0] = t1 + 16;
  vu.ready[12][1] = t1 + 16;
  vu.ready[12][2] = t1 + 16;
  vu.ready[12][3] = t1 + 16;
  vu.ready[17][0] = t0 + 6;
  vu.ready[17][1] = t0 + 6;
  vu.ready[17][2] = t0 + 6;
  vu.ready[17][3] = t0 + 32;
  vu.ready[18][0] = t0 + 33;
  vu.ready[18][1] = t0 + 33;
  vu.ready[18][2] = t0 + 5;
  vu.ready[18][3] = t0 + 25;
  vu.ready[19][0] = t0 + 30;
  vu.ready[19][1] = t0 + 30;
  vu.ready[19][2] = t0 + 30;
  vu.ready[19][3] = t0 + 30;
  vu.ready[22][0] = t1 + 8;
  vu.ready[22][1] = t1 + 8;
  vu.ready[22][2] = t1 + 8;
  vu.ready[22][3] = t1 + 8;
  vu.ready[24][0] = t0 + 7;
  vu.ready[24][1] = t0 + 7;
  vu.ready[24][2] = t0 + 7;
  vu.ready[24][3] = t0 + 7;
  vu.ready[25][0] = t1 + 9;
  vu.ready[25][1] = t1 + 9;
  vu.ready[25][2] = t1 + 9;
  vu.ready[25][3] = t1 + 9;
  vu.ready[26][0] = t0 + 39;
  vu.ready[26][1] = t0 + 39;
  vu.ready[26][2] = t0 + 39;
  vu.ready[26][3] = t0 + 39;
  vu.ready[28][0] = t1 + 8;
  vu.ready[28][1] = t1 + 8;
  vu.ready[28][2] = t1 + 8;
  vu.ready[28][3] = t1 + 8;
  vu.ready[30][0] = t1 + 15;
  vu.ready[30][1] = t1 + 15;
  vu.ready[30][2] = t1 + 15;
  vu.ready[31][0] = t0 + 42;
  vu.ready[31][1] = t0 + 42;
  vu.ready[31][2] = t0 + 42;
  vu.ready[31][3] = t0 + 42;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t1 + 17;
  rs.pc = 0x31D8;
  rs.cycles = cycles + 59;
  return Vu1Program30Block31D8FastE0(vu, rs, limit);
}

// 0x31D8: the block's plain copy; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program5Block31D8.
void Vu1Program30Block31D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8(vu, rs, limit); }

// 0x31D8: its entry copy, for the tail calls of translated predecessors, with the loop inside; carries 0x3428; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program5Block31D8E0.
void Vu1Program30Block31D8E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8E0(vu, rs, limit); }

// 0x31D8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 74.
// Reads unclamped, as FMAC results of every path into it: VF18 VF19 VF24 VF31.
// The same code as Vu1Program5Block31D8Fast.
void Vu1Program30Block31D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8Fast(vu, rs, limit); }

// 0x31D8: the Fast form of its entry copy, for the tail calls of translated predecessors, with the loop inside, without the MAC and status work (the program reads neither); carries 0x3428; cost 74.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program5Block31D8FastE0.
void Vu1Program30Block31D8FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8FastE0(vu, rs, limit); }

// 0x31D8: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 74.
// The same code as Vu1Program5Block31D8FastSafe.
void Vu1Program30Block31D8FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8FastSafe(vu, rs, limit); }

// 0x31D8: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 74.
// The same code as Vu1Program5Block31D8Safe.
void Vu1Program30Block31D8Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block31D8Safe(vu, rs, limit); }

// 0x3428: the block's plain copy; cost 2.
// The same code as Vu1Program5Block3428.
void Vu1Program30Block3428(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428(vu, rs, limit); }

// 0x3428: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program5Block3428E0.
void Vu1Program30Block3428E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428E0(vu, rs, limit); }

// 0x3428: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program5Block3428Fast.
void Vu1Program30Block3428Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428Fast(vu, rs, limit); }

// 0x3428: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program5Block3428FastE0.
void Vu1Program30Block3428FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program5Block3428FastE0(vu, rs, limit); }

const u32 kVu1Program30Code[] = {
    1,
    0x3000, 270,
    0x01E10000, 0x01E004EC, 0x01E50004, 0x01E004AC, 0x01E20001, 0x01E0046C, 0x01E30002, 0x01E0062C,
    0x01E40003, 0x000002FF, 0x01E60005, 0x01E509BC, 0x01E70006, 0x01E510BD, 0x01E80007, 0x01E518BE,
    0x10030008, 0x01E5224B, 0x10010008, 0x01E609BC, 0x1002000C, 0x01E610BD, 0x100E0015, 0x01E618BE,
    0x81E34B7D, 0x01E6228B, 0x8000033C, 0x01E709BC, 0x8000033C, 0x01E710BD, 0x8000033C, 0x01E718BE,
    0x81E3537D, 0x01E722CB, 0x44FFE000, 0x81E809BC, 0x8000033C, 0x01E810BD, 0x8000033C, 0x01E818BE,
    0x81E35B7D, 0x01E8230B, 0x81E10B7C, 0x002094A2, 0x81E20B7C, 0x000002FF, 0x437F0000, 0x800002FF,
    0x81E3637D, 0x000002FF, 0x10030010, 0x000002FF, 0x81E30B7C, 0x01E09CE2, 0x4B7FFF28, 0x800002FF,
    0x45000000, 0x80208C62, 0x81E40B7C, 0x018094A2, 0x800506BC, 0x000002FF, 0x01F92801, 0x000002FF,
    0x10072801, 0x000002FF, 0x09022800, 0x000002FF, 0x10083801, 0x000002FF, 0x01FA3801, 0x01F909BC,
    0x11E307FF, 0x01F910BD, 0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB, 0x082A2800, 0x000002FF,
    0x100C2904, 0x01FA29BC, 0x800001B0, 0x01FA30BD, 0x81FF03BC, 0x01FA3D8A, 0x10073804, 0x000002FF,
    0x22000000, 0x000002FF, 0x8000033C, 0x000002FF, 0x01FC3FFF, 0x01F8B5AB, 0x01F93800, 0x000002FF,
    0x8000033C, 0x000002FF, 0x120B5802, 0x01C0FF9C, 0x80000230, 0x000002FF, 0x80000270, 0x000002FF,
    0x80000070, 0x000002FF, 0x80005B70, 0x01D2F7AC, 0x01EC0814, 0x000002FF, 0x100D6802, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01F2F1FF, 0x8000033C, 0x01F8F1FF, 0x03ECA001, 0x000002FF,
    0x81FF03BC, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x240003E0, 0x01F909BC, 0x10073804, 0x01F910BD,
    0x80014A75, 0x01F918BE, 0x800131B0, 0x000002FF, 0x11E94FFF, 0x01F4E17C, 0x80034A74, 0x01C0FFDC,
    0x800910B5, 0x0033C7E8, 0x03ECA802, 0x000002FF, 0x01FC3FFF, 0x000002FF, 0x80014275, 0x01D2FFAC,
    0x80010235, 0x01F5F97D, 0x120B5801, 0x01F927CB, 0x0A226002, 0x000002FF, 0x100C6003, 0x01F2F1FF,
    0x520B07EE, 0x01F8F1FF, 0x01F93800, 0x000002FF, 0x81FF03BC, 0x000002FF, 0x03ECA001, 0x000002FF,
    0x10073804, 0x000002FF, 0x03ECA802, 0x01F909BC, 0x03ECE800, 0x01F910BD, 0x240003E0, 0x01F918BE,
    0x8062ABFC, 0x000002FF, 0x80014A75, 0x01C0FFDC, 0x11E94FFF, 0x01C0DF5C, 0x800131B0, 0x000002FF,
    0x80034A74, 0x0033C7E8, 0x800910B5, 0x01D2FFAC, 0x80080A75, 0x000002FF, 0x800A4A75, 0x01F4E17C,
    0x80010235, 0x01F5F97D, 0x0A226002, 0x01F927CB, 0x100C6003, 0x01F2F1FF, 0x01FB3FFE, 0x01F8F1FF,
    0x81FF03BC, 0x000002FF, 0x01FC3FFF, 0x000002FF, 0x03ECE800, 0x000002FF, 0x240003E0, 0x000002FF,
    0x800131B0, 0x000002FF, 0x80014A75, 0x000002FF, 0x11E94FFF, 0x000002FF, 0x03ECA802, 0x01C0FFDC,
    0x8062ABFC, 0x01C0DF5C, 0x01F92800, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA001, 0x01D2FFAC,
    0x10042900, 0x000002FF, 0x800910B5, 0x000002FF, 0x80080A75, 0x0033C7E8, 0x800A4A75, 0x01F2F1FF,
    0x80010235, 0x01F8F1FF, 0x0A226002, 0x000002FF, 0x03E4C806, 0x000002FF, 0x100C6003, 0x000002FF,
    0x800D31B1, 0x01F4E17C, 0x800026FC, 0x000002FF, 0x03ECE800, 0x000002FF, 0x10052006, 0x000002FF,
    0x240003E0, 0x000002FF, 0x800131B0, 0x01F5F97D, 0x80014A75, 0x000002FF, 0x5E003009, 0x000002FF,
    0x11E94FFF, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF, 0x03ECA001, 0x000002FF,
    0x8062ABFC, 0x000002FF, 0x800910B5, 0x000002FF, 0x0A226002, 0x000002FF, 0x80002EFC, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program30Starts[] = {0x3000, 0x31D8, 0x3428};
const zo2zori::VuBlock kVu1Program30Blocks[] = {
    Vu1Program30Block3000,
    Vu1Program30Block31D8,
    Vu1Program30Block3428,
};
const u8 kVu1Program30Knows[] = {0, 1, 0};
const zo2zori::VuBlock kVu1Program30SafeBlocks[] = {
    Vu1Program30Block3000,
    Vu1Program30Block31D8Safe,
    Vu1Program30Block3428,
};
const zo2zori::VuBlock kVu1Program30FastBlocks[] = {
    Vu1Program30Block3000Fast,
    Vu1Program30Block31D8Fast,
    Vu1Program30Block3428Fast,
};
const zo2zori::VuBlock kVu1Program30FastSafeBlocks[] = {
    Vu1Program30Block3000Fast,
    Vu1Program30Block31D8FastSafe,
    Vu1Program30Block3428Fast,
};

}  // namespace vu_generated
