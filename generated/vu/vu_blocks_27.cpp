// VU1 program 27 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_27.h"

#include <algorithm>

#include "generated/vu/vu_blocks_6.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x1210: the block's plain copy; cost 50.
void Vu1Program27Block1210(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 50 > limit) return;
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
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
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
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[12][0], vu.ready[23][2]});
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t1)
  const V r_1210 = Madd(Clamp(acc), Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<8>(vf28, r_1210);
  mac_next = Mac<8>(r_1210);
  macs |= mac_next;
  const u32 m_1210 = mac_next, o_1210 = macs;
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
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[28][0] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_1210, StatusAfter(status0, o_1210, m_1210)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x1218;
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
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[28][0] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_1210, StatusAfter(status0, o_1210, m_1210)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[10][1], vu.ready[23][0], vu.ready[27][0], vu.ready[27][1], vu.ready[27][2], vu.ready[27][3]});
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t2)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(Clamp(vf10), Broadcast<0>(Clamp(vf23)));
  acc = Blend<4>(acc, r_1218);
  mac_next = Mac<4>(r_1218);
  macs |= mac_next;
  const u64 t3 = std::max({t2 + 1, vu.ready[11][1], vu.ready[23][1]});
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t3)
  const V r_1220 = Madd(acc, Clamp(vf11), Broadcast<1>(Clamp(vf23)));
  acc = Blend<4>(acc, r_1220);
  mac_next = Mac<4>(r_1220);
  macs |= mac_next;
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t3 + 1)
  const V r_1228 = Madd(acc, Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<4>(vf28, r_1228);
  mac_next = Mac<4>(r_1228);
  macs |= mac_next;
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t3 + 2)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  mac_next = Mac<1>(r_1230);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1230);
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t3 + 3)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(Clamp(vf10), Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  mac_next = Mac<2>(r_1238);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_1238);
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t3 + 4)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, Clamp(vf11), Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  mac_next = Mac<2>(r_1240);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t3 + 5)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  mac_next = Mac<2>(r_1248);
  macs |= mac_next;
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t3 + 6)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  mac_next = Mac<15>(r_1250);
  macs |= mac_next;
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t3 + 7)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  mac_next = Mac<15>(r_1258);
  macs |= mac_next;
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t3 + 8)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  mac_next = Mac<15>(r_1260);
  macs |= mac_next;
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t3 + 9)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  mac_next = Mac<15>(r_1268);
  macs |= mac_next;
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t3 + 10)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  mac_next = Mac<15>(r_1270);
  macs |= mac_next;
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t3 + 11)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  mac_next = Mac<15>(r_1278);
  macs |= mac_next;
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t3 + 12)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  mac_next = Mac<15>(r_1280);
  macs |= mac_next;
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t3 + 13)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  mac_next = Mac<15>(r_1288);
  macs |= mac_next;
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t3 + 14)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  mac_next = Mac<15>(r_1290);
  macs |= mac_next;
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t3 + 15)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  mac_next = Mac<15>(r_1298);
  macs |= mac_next;
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t3 + 16)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  mac_next = Mac<15>(r_12A0);
  macs |= mac_next;
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t3 + 17)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  mac_next = Mac<15>(r_12A8);
  macs |= mac_next;
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t3 + 18)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t3 + 19)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t3 + 20)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  mac_next = Mac<15>(r_12C0);
  macs |= mac_next;
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t3 + 21)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t3 + 22)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t3 + 23)
  const V r_12D8 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  mac_next = Mac<1>(r_12D8);
  macs |= mac_next;
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t3 + 24)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  mac_next = Mac<12>(r_12E0);
  macs |= mac_next;
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t3 + 25)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t3 + 26)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t3 + 27)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t3 + 28)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t3 + 29)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t3 + 30)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  mac_next = Mac<15>(r_1310);
  macs |= mac_next;
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t3 + 31)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  mac_next = Mac<15>(r_1318);
  macs |= mac_next;
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t3 + 32)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  mac_next = Mac<15>(r_1320);
  macs |= mac_next;
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t3 + 33)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  mac_next = Mac<15>(r_1328);
  macs |= mac_next;
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t3 + 34)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  mac_next = Mac<15>(r_1330);
  macs |= mac_next;
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t3 + 35)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  mac_next = Mac<15>(r_1338);
  macs |= mac_next;
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t3 + 36)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  mac_next = Mac<15>(r_1340);
  macs |= mac_next;
  // 0x1348  NOP | FCSET 0x000000  (t3 + 37)
  DrainRing(vu);
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 38)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 39)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t3 + 40)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 41)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t3 + 42)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t3 + 43)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t3 + 44)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t3 + 45)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 46)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t3 + 47)
  i_reg = 0x3F800000u;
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
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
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
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.ready[1][0] = t3 + 19;
  vu.ready[1][1] = t3 + 19;
  vu.ready[1][2] = t3 + 19;
  vu.ready[1][3] = t3 + 19;
  vu.ready[2][0] = t3 + 20;
  vu.ready[2][1] = t3 + 20;
  vu.ready[2][2] = t3 + 20;
  vu.ready[2][3] = t3 + 20;
  vu.ready[3][0] = t3 + 21;
  vu.ready[3][1] = t3 + 21;
  vu.ready[3][2] = t3 + 21;
  vu.ready[3][3] = t3 + 21;
  vu.ready[4][0] = t3 + 22;
  vu.ready[4][1] = t3 + 22;
  vu.ready[4][2] = t3 + 22;
  vu.ready[4][3] = t3 + 22;
  vu.ready[5][0] = t3 + 13;
  vu.ready[5][1] = t3 + 13;
  vu.ready[5][2] = t3 + 13;
  vu.ready[5][3] = t3 + 13;
  vu.ready[6][0] = t3 + 17;
  vu.ready[6][1] = t3 + 17;
  vu.ready[6][2] = t3 + 17;
  vu.ready[6][3] = t3 + 17;
  vu.ready[7][0] = t3 + 21;
  vu.ready[7][1] = t3 + 21;
  vu.ready[7][2] = t3 + 21;
  vu.ready[7][3] = t3 + 21;
  vu.ready[8][0] = t3 + 23;
  vu.ready[8][1] = t3 + 23;
  vu.ready[8][2] = t3 + 23;
  vu.ready[8][3] = t3 + 23;
  vu.ready[9][0] = t3 + 24;
  vu.ready[9][1] = t3 + 24;
  vu.ready[9][2] = t3 + 24;
  vu.ready[9][3] = t3 + 24;
  vu.ready[10][0] = t3 + 25;
  vu.ready[10][1] = t3 + 25;
  vu.ready[10][2] = t3 + 25;
  vu.ready[10][3] = t3 + 25;
  vu.ready[11][0] = t3 + 28;
  vu.ready[11][1] = t3 + 28;
  vu.ready[11][2] = t3 + 28;
  vu.ready[11][3] = t3 + 28;
  vu.ready[12][0] = t3 + 50;
  vu.ready[12][1] = t3 + 50;
  vu.ready[12][2] = t3 + 50;
  vu.ready[12][3] = t3 + 50;
  vu.ready[17][3] = t3 + 27;
  vu.ready[18][0] = t3 + 28;
  vu.ready[18][1] = t3 + 28;
  vu.ready[19][0] = t3 + 24;
  vu.ready[19][1] = t3 + 24;
  vu.ready[19][2] = t3 + 24;
  vu.ready[19][3] = t3 + 24;
  vu.ready[22][0] = t3 + 44;
  vu.ready[22][1] = t3 + 44;
  vu.ready[22][2] = t3 + 44;
  vu.ready[22][3] = t3 + 44;
  vu.ready[25][0] = t3 + 44;
  vu.ready[25][1] = t3 + 44;
  vu.ready[25][2] = t3 + 44;
  vu.ready[25][3] = t3 + 44;
  vu.ready[26][0] = t3 + 45;
  vu.ready[26][1] = t3 + 45;
  vu.ready[26][2] = t3 + 45;
  vu.ready[26][3] = t3 + 45;
  vu.ready[27][0] = t3 + 42;
  vu.ready[27][1] = t3 + 42;
  vu.ready[27][2] = t3 + 42;
  vu.ready[27][3] = t3 + 42;
  vu.ready[28][0] = t3 + 43;
  vu.ready[28][1] = t3 + 43;
  vu.ready[28][2] = t3 + 43;
  vu.ready[28][3] = t3 + 43;
  vu.ready[31][0] = t3 + 37;
  vu.ready[31][1] = t3 + 37;
  vu.ready[31][2] = t3 + 37;
  vu.ready[31][3] = t3 + 37;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.ring_head = (vu.ring_head + 30u) & 7;
  vu.cycle = t3 + 48;
  rs.pc = 0x13A0;
  rs.cycles = cycles + 50;
  return Vu1Program27Block13A0E0(vu, rs, limit);
}

// 0x1210: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x13A0; cost 50.
void Vu1Program27Block1210Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 50 > limit) return;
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
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf22 = Load(vu.regs.vf[22]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf24 = Load(vu.regs.vf[24]);
  V vf25 = Load(vu.regs.vf[25]);
  V vf26 = Load(vu.regs.vf[26]);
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
  u32 vi11 = vu.regs.vi[11];
  u32 vi12 = vu.regs.vi[12];
  u32 vi13 = vu.regs.vi[13];
  [[maybe_unused]] u32 i_reg = vu.regs.vi[lifted::kVuI];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] u32 clip_next = vu.clip_next;
  const u64 t1 = std::max({t0, vu.ready[12][0], vu.ready[23][2]});
  // 0x1210  MADDz.x vf28, vf12, vf23z | NOP  (t1)
  const V r_1210 = Madd(Clamp(acc), Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<8>(vf28, r_1210);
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
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[28][0] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = 0x1218;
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
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[28][0] = t1 + 4;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[10][1], vu.ready[23][0], vu.ready[27][0], vu.ready[27][1], vu.ready[27][2], vu.ready[27][3]});
  // 0x1218  MULAx.y ACC, vf10, vf23x | SQ.xyzw vf27, 12(vi04)  (t2)
  StoreQuad(data, ((vi4 + 12u) & 1023u), vf27);
  const V r_1218 = Mul(Clamp(vf10), Broadcast<0>(Clamp(vf23)));
  acc = Blend<4>(acc, r_1218);
  const u64 t3 = std::max({t2 + 1, vu.ready[11][1], vu.ready[23][1]});
  // 0x1220  MADDAy.y ACC, vf11, vf23y | NOP  (t3)
  const V r_1220 = Madd(acc, Clamp(vf11), Broadcast<1>(Clamp(vf23)));
  acc = Blend<4>(acc, r_1220);
  // 0x1228  MADDz.y vf28, vf12, vf23z | NOP  (t3 + 1)
  const V r_1228 = Madd(acc, Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<4>(vf28, r_1228);
  // 0x1230  MULw.w vf28, vf00, vf23w | LQ.xyzw vf01, 0(vi02)  (t3 + 2)
  const V lq_1230 = LoadQuad(data, (vi2 & 1023u));
  const V r_1230 = Mul(Vf00(), Broadcast<3>(Clamp(vf23)));
  vf28 = Blend<1>(vf28, r_1230);
  vf1 = Blend<15>(vf1, lq_1230);
  // 0x1238  MULAx.z ACC, vf10, vf23x | LQ.xyzw vf02, 1(vi02)  (t3 + 3)
  const V lq_1238 = LoadQuad(data, ((vi2 + 1u) & 1023u));
  const V r_1238 = Mul(Clamp(vf10), Broadcast<0>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1238);
  vf2 = Blend<15>(vf2, lq_1238);
  // 0x1240  MADDAy.z ACC, vf11, vf23y | LQ.xyzw vf03, 2(vi02)  (t3 + 4)
  const V lq_1240 = LoadQuad(data, ((vi2 + 2u) & 1023u));
  const V r_1240 = Madd(acc, Clamp(vf11), Broadcast<1>(Clamp(vf23)));
  acc = Blend<2>(acc, r_1240);
  vf3 = Blend<15>(vf3, lq_1240);
  // 0x1248  MADDz.z vf28, vf12, vf23z | LQ.xyzw vf04, 3(vi02)  (t3 + 5)
  const V lq_1248 = LoadQuad(data, ((vi2 + 3u) & 1023u));
  const V r_1248 = Madd(acc, Clamp(vf12), Broadcast<2>(Clamp(vf23)));
  vf28 = Blend<2>(vf28, r_1248);
  vf4 = Blend<15>(vf4, lq_1248);
  // 0x1250  MULAx.xyzw ACC, vf01, vf05x | NOP  (t3 + 6)
  const V r_1250 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1250);
  // 0x1258  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t3 + 7)
  const V r_1258 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1258);
  // 0x1260  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t3 + 8)
  const V r_1260 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_1260);
  // 0x1268  MADDw.xyzw vf05, vf04, vf05w | SQ.xyzw vf28, 13(vi04)  (t3 + 9)
  StoreQuad(data, ((vi4 + 13u) & 1023u), vf28);
  const V r_1268 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf5 = Blend<15>(vf5, r_1268);
  // 0x1270  MULAx.xyzw ACC, vf01, vf06x | NOP  (t3 + 10)
  const V r_1270 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1270);
  // 0x1278  MADDAy.xyzw ACC, vf02, vf06y | NOP  (t3 + 11)
  const V r_1278 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1278);
  // 0x1280  MADDAz.xyzw ACC, vf03, vf06z | IADDIU vi03, vi00, 0x10  (t3 + 12)
  vi3 = (0u + 0x10u) & 0xFFFFu;
  const V r_1280 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf6)));
  acc = Blend<15>(acc, r_1280);
  // 0x1288  MADDw.xyzw vf06, vf04, vf06w | NOP  (t3 + 13)
  const V r_1288 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf6)));
  vf6 = Blend<15>(vf6, r_1288);
  // 0x1290  MULAx.xyzw ACC, vf01, vf07x | LOI 255.0  (t3 + 14)
  const V r_1290 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1290);
  i_reg = 0x437F0000u;
  // 0x1298  MADDAy.xyzw ACC, vf02, vf07y | LQI.xyzw vf01, (vi01++)  (t3 + 15)
  const V lq_1298 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_1298 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf7)));
  acc = Blend<15>(acc, r_1298);
  vf1 = Blend<15>(vf1, lq_1298);
  // 0x12A0  MADDAz.xyzw ACC, vf03, vf07z | LQI.xyzw vf02, (vi01++)  (t3 + 16)
  const V lq_12A0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A0 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf7)));
  acc = Blend<15>(acc, r_12A0);
  vf2 = Blend<15>(vf2, lq_12A0);
  // 0x12A8  MADDw.xyzw vf07, vf04, vf07w | LQI.xyzw vf03, (vi01++)  (t3 + 17)
  const V lq_12A8 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_12A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf7)));
  vf7 = Blend<15>(vf7, r_12A8);
  vf3 = Blend<15>(vf3, lq_12A8);
  // 0x12B0  NOP | LQI.xyzw vf04, (vi01++)  (t3 + 18)
  const V lq_12B0 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_12B0);
  // 0x12B8  NOP | LQI.xyzw vf08, (vi03++)  (t3 + 19)
  const V lq_12B8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_12B8);
  // 0x12C0  ADDi.xyzw vf19, vf19, I | LQI.xyzw vf09, (vi03++)  (t3 + 20)
  const V lq_12C0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12C0 = Add(Clamp(vf19), Splat(0x437F0000u));
  vf19 = Blend<15>(vf19, r_12C0);
  vf9 = Blend<15>(vf9, lq_12C0);
  // 0x12C8  NOP | LQI.xyzw vf10, (vi03++)  (t3 + 21)
  const V lq_12C8 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  vf10 = Blend<15>(vf10, lq_12C8);
  // 0x12D0  NOP | LOI 16777216.0  (t3 + 22)
  i_reg = 0x4B800000u;
  // 0x12D8  ADDi.w vf17, vf17, I | LOI 2048.0  (t3 + 23)
  const V r_12D8 = Add(Clamp(vf17), Splat(0x4B800000u));
  vf17 = Blend<1>(vf17, r_12D8);
  i_reg = 0x45000000u;
  // 0x12E0  ADDi.xy vf18, vf18, I | LQI.xyzw vf11, (vi03++)  (t3 + 24)
  const V lq_12E0 = LoadQuad(data, (vi3 & 1023u));
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const V r_12E0 = Add(Clamp(vf18), Splat(0x45000000u));
  vf18 = Blend<12>(vf18, r_12E0);
  vf11 = Blend<15>(vf11, lq_12E0);
  // 0x12E8  NOP | XTOP vi05  (t3 + 25)
  vi5 = (vu.top) & 0xFFFFu;
  // 0x12F0  NOP | LQ.xyzw vf25, 1(vi05)  (t3 + 26)
  const V lq_12F0 = LoadQuad(data, ((vi5 + 1u) & 1023u));
  vf25 = Blend<15>(vf25, lq_12F0);
  // 0x12F8  NOP | IADDIU vi07, vi05, 0x1  (t3 + 27)
  vi7 = (vi5 + 0x1u) & 0xFFFFu;
  // 0x1300  NOP | ILW.x vi02, 0(vi05)  (t3 + 28)
  vi2 = (LoadWord(data, (vi5 & 1023u), 0)) & 0xFFFFu;
  // 0x1308  NOP | IADD vi08, vi00, vi00  (t3 + 29)
  vi8 = (0u + 0u) & 0xFFFFu;
  // 0x1310  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf26, 1(vi07)  (t3 + 30)
  const V lq_1310 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_1310 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1310);
  vf26 = Blend<15>(vf26, lq_1310);
  // 0x1318  MADDAy.xyzw ACC, vf02, vf25y | IADDIU vi03, vi00, 0x7FFF  (t3 + 31)
  vi3 = (0u + 0x7FFFu) & 0xFFFFu;
  const V r_1318 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1318);
  // 0x1320  MADDAz.xyzw ACC, vf03, vf25z | IAND vi11, vi02, vi03  (t3 + 32)
  vi11 = (vi2 & vi3) & 0xFFFFu;
  const V r_1320 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1320);
  // 0x1328  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi03, vi03, 0x1  (t3 + 33)
  vi3 = (vi3 + 0x1u) & 0xFFFFu;
  const V r_1328 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1328);
  // 0x1330  MULAx.xyzw ACC, vf05, vf26x | IADDIU vi12, vi05, 0x109  (t3 + 34)
  vi12 = (vi5 + 0x109u) & 0xFFFFu;
  const V r_1330 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1330);
  // 0x1338  MADDAy.xyzw ACC, vf06, vf26y | IADD vi06, vi00, vi00  (t3 + 35)
  vi6 = (0u + 0u) & 0xFFFFu;
  const V r_1338 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1338);
  // 0x1340  MADDz.xyzw vf22, vf07, vf26z | IADDIU vi07, vi07, 0x4  (t3 + 36)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_1340 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_1340);
  // 0x1348  NOP | FCSET 0x000000  (t3 + 37)
  LandFlags(vu, t3 + 37);
  clip_next = 0x000000u;
  // 0x1350  NOP | LQ.xyzw vf27, -2(vi07)  (t3 + 38)
  const V lq_1350 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  vf27 = Blend<15>(vf27, lq_1350);
  // 0x1358  NOP | LQ.xyzw vf28, -1(vi07)  (t3 + 39)
  const V lq_1358 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  vf28 = Blend<15>(vf28, lq_1358);
  // 0x1360  MAX.xyzw vf22, vf22, vf24 | LQ.xyzw vf25, 0(vi07)  (t3 + 40)
  const V lq_1360 = LoadQuad(data, (vi7 & 1023u));
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  vf25 = Blend<15>(vf25, lq_1360);
  // 0x1368  NOP | LQ.xyzw vf26, 1(vi07)  (t3 + 41)
  const V lq_1368 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  vf26 = Blend<15>(vf26, lq_1368);
  // 0x1370  NOP | ISUBIU vi11, vi11, 0x2  (t3 + 42)
  vi11 = (vi11 - 0x2u) & 0xFFFFu;
  // 0x1378  NOP | IADD vi09, vi00, vi00  (t3 + 43)
  vi9 = (0u + 0u) & 0xFFFFu;
  // 0x1380  NOP | IADD vi01, vi00, vi00  (t3 + 44)
  vi1 = (0u + 0u) & 0xFFFFu;
  // 0x1388  NOP | IADDIU vi13, vi11, 0x2  (t3 + 45)
  vi13 = (vi11 + 0x2u) & 0xFFFFu;
  // 0x1390  NOP | LQ.xyzw vf12, 20(vi01)  (t3 + 46)
  const V lq_1390 = LoadQuad(data, ((vi1 + 20u) & 1023u));
  vf12 = Blend<15>(vf12, lq_1390);
  // 0x1398  NOP | LOI 1.0  (t3 + 47)
  i_reg = 0x3F800000u;
  if (cycles + 138 > limit) {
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
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.ready[1][0] = t3 + 19;
    vu.ready[1][1] = t3 + 19;
    vu.ready[1][2] = t3 + 19;
    vu.ready[1][3] = t3 + 19;
    vu.ready[2][0] = t3 + 20;
    vu.ready[2][1] = t3 + 20;
    vu.ready[2][2] = t3 + 20;
    vu.ready[2][3] = t3 + 20;
    vu.ready[3][0] = t3 + 21;
    vu.ready[3][1] = t3 + 21;
    vu.ready[3][2] = t3 + 21;
    vu.ready[3][3] = t3 + 21;
    vu.ready[4][0] = t3 + 22;
    vu.ready[4][1] = t3 + 22;
    vu.ready[4][2] = t3 + 22;
    vu.ready[4][3] = t3 + 22;
    vu.ready[5][0] = t3 + 13;
    vu.ready[5][1] = t3 + 13;
    vu.ready[5][2] = t3 + 13;
    vu.ready[5][3] = t3 + 13;
    vu.ready[6][0] = t3 + 17;
    vu.ready[6][1] = t3 + 17;
    vu.ready[6][2] = t3 + 17;
    vu.ready[6][3] = t3 + 17;
    vu.ready[7][0] = t3 + 21;
    vu.ready[7][1] = t3 + 21;
    vu.ready[7][2] = t3 + 21;
    vu.ready[7][3] = t3 + 21;
    vu.ready[8][0] = t3 + 23;
    vu.ready[8][1] = t3 + 23;
    vu.ready[8][2] = t3 + 23;
    vu.ready[8][3] = t3 + 23;
    vu.ready[9][0] = t3 + 24;
    vu.ready[9][1] = t3 + 24;
    vu.ready[9][2] = t3 + 24;
    vu.ready[9][3] = t3 + 24;
    vu.ready[10][0] = t3 + 25;
    vu.ready[10][1] = t3 + 25;
    vu.ready[10][2] = t3 + 25;
    vu.ready[10][3] = t3 + 25;
    vu.ready[11][0] = t3 + 28;
    vu.ready[11][1] = t3 + 28;
    vu.ready[11][2] = t3 + 28;
    vu.ready[11][3] = t3 + 28;
    vu.ready[12][0] = t3 + 50;
    vu.ready[12][1] = t3 + 50;
    vu.ready[12][2] = t3 + 50;
    vu.ready[12][3] = t3 + 50;
    vu.ready[17][3] = t3 + 27;
    vu.ready[18][0] = t3 + 28;
    vu.ready[18][1] = t3 + 28;
    vu.ready[19][0] = t3 + 24;
    vu.ready[19][1] = t3 + 24;
    vu.ready[19][2] = t3 + 24;
    vu.ready[19][3] = t3 + 24;
    vu.ready[22][0] = t3 + 44;
    vu.ready[22][1] = t3 + 44;
    vu.ready[22][2] = t3 + 44;
    vu.ready[22][3] = t3 + 44;
    vu.ready[25][0] = t3 + 44;
    vu.ready[25][1] = t3 + 44;
    vu.ready[25][2] = t3 + 44;
    vu.ready[25][3] = t3 + 44;
    vu.ready[26][0] = t3 + 45;
    vu.ready[26][1] = t3 + 45;
    vu.ready[26][2] = t3 + 45;
    vu.ready[26][3] = t3 + 45;
    vu.ready[27][0] = t3 + 42;
    vu.ready[27][1] = t3 + 42;
    vu.ready[27][2] = t3 + 42;
    vu.ready[27][3] = t3 + 42;
    vu.ready[28][0] = t3 + 43;
    vu.ready[28][1] = t3 + 43;
    vu.ready[28][2] = t3 + 43;
    vu.ready[28][3] = t3 + 43;
    vu.ready[31][0] = t3 + 37;
    vu.ready[31][1] = t3 + 37;
    vu.ready[31][2] = t3 + 37;
    vu.ready[31][3] = t3 + 37;
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t3 + 48;
    rs.pc = 0x13A0;
    rs.cycles = cycles + 50;
    return;
  }
  // 0x13A0  MULAx.xyzw ACC, vf08, vf22x | SQ.xyzw vf20, 1(vi12)  (t3 + 48)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_13A0 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A0);
  const u64 t4 = std::max({t3 + 49, (vu.q_pending ? vu.q_due : 0)});
  // 0x13A8  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t4)
  LandQp(vu, t4);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_13A8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_13A8 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_13A8);
  // 0x13B0  MADDz.xyzw vf20, vf10, vf22z | NOP  (t4 + 1)
  const V r_13B0 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_13B0);
  // 0x13B8  MULAx.xyzw ACC, vf05, vf26x | NOP  (t4 + 2)
  const V r_13B8 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13B8);
  // 0x13C0  MADDAy.xyzw ACC, vf06, vf26y | MTIR vi02, vf21w  (t4 + 3)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_13C0 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_13C0);
  // 0x13C8  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t4 + 4)
  vi1 = (0x000000u & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_13C8 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_13C8);
  // 0x13D0  ADD.xyz vf20, vf20, vf11 | SQ.xyzw vf29, 0(vi12)  (t4 + 5)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_13D0 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_13D0);
  // 0x13D8  MULAz.w ACC, vf00, vf12z | IADDIU vi07, vi07, 0x4  (t4 + 6)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  const V r_13D8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_13D8);
  // 0x13E0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t4 + 7)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_13A8;
  const V r_13E0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_13E0);
  // 0x13E8  MULq.xyz vf29, vf27, Q | IADD vi06, vi06, vi01  (t4 + 8)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_13E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_13E8);
  // 0x13F0  MADDq.w vf31, vf12, Q | LQ.xyzw vf26, 1(vi07)  (t4 + 9)
  const V lq_13F0 = LoadQuad(data, ((vi7 + 1u) & 1023u));
  const V r_13F0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_13F0);
  vf26 = Blend<15>(vf26, lq_13F0);
  // 0x13F8  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t4 + 10)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1400  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t4 + 11)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1400 = Add(Clamp(vf24), Splat(0x3F800000u));
  vf20 = Blend<1>(vf20, r_1400);
  // 0x1408  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t4 + 12)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1408 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_1408);
  // 0x1410  MINI.w vf31, vf31, vf19 | IOR vi09, vi08, vi01  (t4 + 13)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x1418  MULAx.xyzw ACC, vf01, vf25x | SQ.xyzw vf21, 2(vi12)  (t4 + 14)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1418 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1418);
  // 0x1420  MUL.xyzw vf20, vf20, vf28 | LQ.xyzw vf27, -2(vi07)  (t4 + 15)
  const V lq_1420 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  const V r_1420 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_1420);
  vf27 = Blend<15>(vf27, lq_1420);
  // 0x1428  MADDAy.xyzw ACC, vf02, vf25y | LQ.xyzw vf28, -1(vi07)  (t4 + 16)
  const V lq_1428 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1428 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1428);
  vf28 = Blend<15>(vf28, lq_1428);
  // 0x1430  MAX.w vf31, vf31, vf24 | IOR vi08, vi00, vi01  (t4 + 17)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1438  MADDAz.xyzw ACC, vf03, vf25z | NOP  (t4 + 18)
  const V r_1438 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1438);
  // 0x1440  MINI.xyzw vf20, vf20, vf19 | NOP  (t4 + 19)
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1448  CLIPw.xyz vf30, vf18w | ISUBIU vi11, vi11, 0x1  (t4 + 20)
  vi11 = (vi11 - 0x1u) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x1450  FTOI4.xyzw vf21, vf31 | ISW.w vi02, 2(vi12)  (t4 + 21)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1458  MADDw.xyzw vf31, vf04, vf25w | IADDIU vi12, vi12, 0x3  (t4 + 22)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  const V r_1458 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1458);
  // 0x1460  FTOI0.xyzw vf20, vf20 | IBNE vi11, vi00, 0x13A0  (t4 + 23)
  const bool b_1460 = vi11 != 0u;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1468  CLIPw.xyz vf30, vf24w | LQ.xyzw vf25, 0(vi07)  (t4 + 24)
  const V lq_1468 = LoadQuad(data, (vi7 & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_1468 = clip_next;
  vf25 = Blend<15>(vf25, lq_1468);
  if (b_1460) {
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
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.q_next = qn_13A8;
    vu.q_due = t4 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[1][0] = t3 + 19;
    vu.ready[1][1] = t3 + 19;
    vu.ready[1][2] = t3 + 19;
    vu.ready[1][3] = t3 + 19;
    vu.ready[2][0] = t3 + 20;
    vu.ready[2][1] = t3 + 20;
    vu.ready[2][2] = t3 + 20;
    vu.ready[2][3] = t3 + 20;
    vu.ready[3][0] = t3 + 21;
    vu.ready[3][1] = t3 + 21;
    vu.ready[3][2] = t3 + 21;
    vu.ready[3][3] = t3 + 21;
    vu.ready[4][0] = t3 + 22;
    vu.ready[4][1] = t3 + 22;
    vu.ready[4][2] = t3 + 22;
    vu.ready[4][3] = t3 + 22;
    vu.ready[5][0] = t3 + 13;
    vu.ready[5][1] = t3 + 13;
    vu.ready[5][2] = t3 + 13;
    vu.ready[5][3] = t3 + 13;
    vu.ready[6][0] = t3 + 17;
    vu.ready[6][1] = t3 + 17;
    vu.ready[6][2] = t3 + 17;
    vu.ready[6][3] = t3 + 17;
    vu.ready[7][0] = t3 + 21;
    vu.ready[7][1] = t3 + 21;
    vu.ready[7][2] = t3 + 21;
    vu.ready[7][3] = t3 + 21;
    vu.ready[8][0] = t3 + 23;
    vu.ready[8][1] = t3 + 23;
    vu.ready[8][2] = t3 + 23;
    vu.ready[8][3] = t3 + 23;
    vu.ready[9][0] = t3 + 24;
    vu.ready[9][1] = t3 + 24;
    vu.ready[9][2] = t3 + 24;
    vu.ready[9][3] = t3 + 24;
    vu.ready[10][0] = t3 + 25;
    vu.ready[10][1] = t3 + 25;
    vu.ready[10][2] = t3 + 25;
    vu.ready[10][3] = t3 + 25;
    vu.ready[11][0] = t3 + 28;
    vu.ready[11][1] = t3 + 28;
    vu.ready[11][2] = t3 + 28;
    vu.ready[11][3] = t3 + 28;
    vu.ready[12][0] = t3 + 50;
    vu.ready[12][1] = t3 + 50;
    vu.ready[12][2] = t3 + 50;
    vu.ready[12][3] = t3 + 50;
    vu.ready[17][3] = t3 + 27;
    vu.ready[18][0] = t3 + 28;
    vu.ready[18][1] = t3 + 28;
    vu.ready[19][0] = t3 + 24;
    vu.ready[19][1] = t3 + 24;
    vu.ready[19][2] = t3 + 24;
    vu.ready[19][3] = t3 + 24;
    vu.ready[20][0] = t4 + 27;
    vu.ready[20][1] = t4 + 27;
    vu.ready[20][2] = t4 + 27;
    vu.ready[20][3] = t4 + 27;
    vu.ready[21][0] = t4 + 25;
    vu.ready[21][1] = t4 + 25;
    vu.ready[21][2] = t4 + 25;
    vu.ready[21][3] = t4 + 25;
    vu.ready[22][0] = t4 + 14;
    vu.ready[22][1] = t4 + 14;
    vu.ready[22][2] = t4 + 14;
    vu.ready[22][3] = t4 + 14;
    vu.ready[25][0] = t4 + 28;
    vu.ready[25][1] = t4 + 28;
    vu.ready[25][2] = t4 + 28;
    vu.ready[25][3] = t4 + 28;
    vu.ready[26][0] = t4 + 13;
    vu.ready[26][1] = t4 + 13;
    vu.ready[26][2] = t4 + 13;
    vu.ready[26][3] = t4 + 13;
    vu.ready[27][0] = t4 + 19;
    vu.ready[27][1] = t4 + 19;
    vu.ready[27][2] = t4 + 19;
    vu.ready[27][3] = t4 + 19;
    vu.ready[28][0] = t4 + 20;
    vu.ready[28][1] = t4 + 20;
    vu.ready[28][2] = t4 + 20;
    vu.ready[28][3] = t4 + 20;
    vu.ready[29][0] = t4 + 12;
    vu.ready[29][1] = t4 + 12;
    vu.ready[29][2] = t4 + 12;
    vu.ready[30][0] = t4 + 16;
    vu.ready[30][1] = t4 + 16;
    vu.ready[30][2] = t4 + 16;
    vu.ready[31][0] = t4 + 26;
    vu.ready[31][1] = t4 + 26;
    vu.ready[31][2] = t4 + 26;
    vu.ready[31][3] = t4 + 26;
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t4 + 25;
    rs.pc = 0x13A0;
    rs.cycles = cycles + 76;
    return Vu1Program27Block13A0FastE1(vu, rs, limit);
  }
  // 0x1470  MULAx.xyzw ACC, vf08, vf22x | NOP  (t4 + 25)
  const V r_1470 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1470);
  // 0x1478  MADDAy.xyzw ACC, vf09, vf22y | DIV Q, vf00w, vf31w  (t4 + 26)
  const u32 qn_1478 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_1478 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1478);
  // 0x1480  MADDz.xyzw vf20, vf10, vf22z | SQ.xyzw vf20, 1(vi12)  (t4 + 27)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  const V r_1480 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1480);
  // 0x1488  NOP | IADDIU vi07, vi07, 0x4  (t4 + 28)
  vi7 = (vi7 + 0x4u) & 0xFFFFu;
  // 0x1490  MULAx.xyzw ACC, vf05, vf26x | SQ.xyzw vf21, 2(vi12)  (t4 + 29)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  const V r_1490 = Mul(vf5, Broadcast<0>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1490);
  // 0x1498  MADDAy.xyzw ACC, vf06, vf26y | SQ.xyzw vf29, 0(vi12)  (t4 + 30)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1498 = Madd(acc, vf6, Broadcast<1>(Clamp(vf26)));
  acc = Blend<15>(acc, r_1498);
  // 0x14A0  MADDz.xyzw vf22, vf07, vf26z | FCAND vi01, 0x0003E0  (t4 + 31)
  vi1 = (c_1468 & 0x0003E0u) != 0 ? 1u : 0u;
  const V r_14A0 = Madd(acc, vf7, Broadcast<2>(Clamp(vf26)));
  vf22 = Blend<15>(vf22, r_14A0);
  // 0x14A8  ADD.xyz vf20, vf20, vf11 | MTIR vi02, vf21w  (t4 + 32)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  const V r_14A8 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_14A8);
  // 0x14B0  MULq.xyz vf31, vf31, Q | IOR vi09, vi09, vi01  (t4 + 33)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  q = qn_1478;
  const V r_14B0 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_14B0);
  // 0x14B8  MULAz.w ACC, vf00, vf12z | IADD vi06, vi06, vi01  (t4 + 34)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  const V r_14B8 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_14B8);
  // 0x14C0  MADDq.w vf31, vf12, Q | IADDIU vi09, vi09, 0x7FFF  (t4 + 35)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  const V r_14C0 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_14C0);
  // 0x14C8  ADDi.w vf20, vf24, I | IAND vi09, vi09, vi03  (t4 + 36)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_14C8 = Add(Clamp(vf24), Splat(0x3F800000u));
  vf20 = Blend<1>(vf20, r_14C8);
  // 0x14D0  SUB.xyz vf30, vf31, vf18 | IOR vi02, vi02, vi09  (t4 + 37)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_14D0 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_14D0);
  // 0x14D8  MUL.xyzw vf20, vf20, vf28 | IOR vi09, vi08, vi01  (t4 + 40)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_14D8 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_14D8);
  // 0x14E0  MINI.w vf31, vf31, vf19 | IOR vi08, vi00, vi01  (t4 + 41)
  vi8 = (0u | vi1) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x14E8  MULq.xyz vf29, vf27, Q | NOP  (t4 + 42)
  const V r_14E8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_14E8);
  // 0x14F0  CLIPw.xyz vf30, vf18w | LQ.xyzw vf27, -2(vi07)  (t4 + 43)
  const V lq_14F0 = LoadQuad(data, ((vi7 - 2u) & 1023u));
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  vf27 = Blend<15>(vf27, lq_14F0);
  // 0x14F8  CLIPw.xyz vf30, vf24w | ISW.w vi02, 2(vi12)  (t4 + 44)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_14F8 = clip_next;
  // 0x1500  MAX.w vf31, vf31, vf24 | IADDIU vi12, vi12, 0x3  (t4 + 45)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x1508  MULAx.xyzw ACC, vf01, vf25x | LQ.xyzw vf28, -1(vi07)  (t4 + 46)
  const V lq_1508 = LoadQuad(data, ((vi7 - 1u) & 1023u));
  const V r_1508 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1508);
  vf28 = Blend<15>(vf28, lq_1508);
  // 0x1510  MADDAy.xyzw ACC, vf02, vf25y | NOP  (t4 + 47)
  const V r_1510 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1510);
  // 0x1518  MADDAz.xyzw ACC, vf03, vf25z | SQ.xyzw vf29, 0(vi12)  (t4 + 48)
  StoreQuad(data, (vi12 & 1023u), vf29);
  const V r_1518 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf25)));
  acc = Blend<15>(acc, r_1518);
  // 0x1520  FTOI4.xyzw vf21, vf31 | FCAND vi01, 0x0003E0  (t4 + 49)
  vi1 = (c_14F8 & 0x0003E0u) != 0 ? 1u : 0u;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1528  MADDw.xyzw vf31, vf04, vf25w | IOR vi09, vi09, vi01  (t4 + 50)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  const V r_1528 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf25)));
  vf31 = Blend<15>(vf31, r_1528);
  // 0x1530  MINI.xyzw vf20, vf20, vf19 | IADD vi06, vi06, vi01  (t4 + 51)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x1538  MAX.xyzw vf22, vf22, vf24 | IADDIU vi09, vi09, 0x7FFF  (t4 + 52)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  vf22 = Blend<15>(vf22, Max(vf22, vf24));
  // 0x1540  NOP | SQ.xyzw vf21, 2(vi12)  (t4 + 53)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1548  NOP | DIV Q, vf00w, vf31w  (t4 + 54)
  const u32 qn_1548 = Divide(0x3F800000u, LaneOf(vf31, 3));
  // 0x1550  FTOI0.xyzw vf20, vf20 | MTIR vi02, vf21w  (t4 + 55)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1558  NOP | LQ.xyzw vf25, 0(vi05)  (t4 + 56)
  const V lq_1558 = LoadQuad(data, (vi5 & 1023u));
  vf25 = Blend<15>(vf25, lq_1558);
  // 0x1560  MULAx.xyzw ACC, vf08, vf22x | IAND vi09, vi09, vi03  (t4 + 57)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  const V r_1560 = Mul(Clamp(vf8), Broadcast<0>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1560);
  // 0x1568  MADDAy.xyzw ACC, vf09, vf22y | IOR vi02, vi02, vi09  (t4 + 58)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  const V r_1568 = Madd(acc, Clamp(vf9), Broadcast<1>(Clamp(vf22)));
  acc = Blend<15>(acc, r_1568);
  // 0x1570  NOP | SQ.xyzw vf20, 1(vi12)  (t4 + 59)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1578  MADDz.xyzw vf20, vf10, vf22z | IADDIU vi04, vi05, 0x100  (t4 + 60)
  vi4 = (vi5 + 0x100u) & 0xFFFFu;
  const V r_1578 = Madd(acc, Clamp(vf10), Broadcast<2>(Clamp(vf22)));
  vf20 = Blend<15>(vf20, r_1578);
  // 0x1580  MULAz.w ACC, vf00, vf12z | IOR vi09, vi08, vi01  (t4 + 61)
  vi9 = (vi8 | vi1) & 0xFFFFu;
  const V r_1580 = Mul(Vf00(), Broadcast<2>(Clamp(vf12)));
  acc = Blend<1>(acc, r_1580);
  // 0x1588  MULq.xyz vf31, vf31, Q | IOR vi08, vi00, vi01  (t4 + 62)
  vi8 = (0u | vi1) & 0xFFFFu;
  q = qn_1548;
  const V r_1588 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_1588);
  // 0x1590  MADDq.w vf31, vf12, Q | NOP  (t4 + 63)
  const V r_1590 = Madd(acc, Clamp(vf12), Splat(q));
  vf31 = Blend<1>(vf31, r_1590);
  // 0x1598  ADD.xyz vf20, vf20, vf11 | NOP  (t4 + 64)
  const V r_1598 = Add(vf20, Clamp(vf11));
  vf20 = Blend<14>(vf20, r_1598);
  // 0x15A0  ADDi.w vf20, vf24, I | ISW.w vi02, 2(vi12)  (t4 + 65)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  const V r_15A0 = Add(Clamp(vf24), Splat(0x3F800000u));
  vf20 = Blend<1>(vf20, r_15A0);
  // 0x15A8  SUB.xyz vf30, vf31, vf18 | SQ.xyzw vf25, 11(vi04)  (t4 + 66)
  StoreQuad(data, ((vi4 + 11u) & 1023u), vf25);
  const V r_15A8 = Sub(vf31, Clamp(vf18));
  vf30 = Blend<14>(vf30, r_15A8);
  // 0x15B0  MINI.w vf31, vf31, vf19 | IADDIU vi12, vi12, 0x3  (t4 + 67)
  vi12 = (vi12 + 0x3u) & 0xFFFFu;
  vf31 = Blend<1>(vf31, Mini(vf31, vf19));
  // 0x15B8  MULq.xyz vf29, vf27, Q | ISUB vi06, vi06, vi13  (t4 + 68)
  vi6 = (vi6 - vi13) & 0xFFFFu;
  const V r_15B8 = Mul(Clamp(vf27), Splat(q));
  vf29 = Blend<14>(vf29, r_15B8);
  // 0x15C0  MUL.xyzw vf20, vf20, vf28 | NOP  (t4 + 69)
  const V r_15C0 = Mul(vf20, Clamp(vf28));
  vf20 = Blend<15>(vf20, r_15C0);
  // 0x15C8  CLIPw.xyz vf30, vf18w | NOP  (t4 + 70)
  clip_next = ClipNext(clip_next, Clip(vf30, vf18));
  // 0x15D0  CLIPw.xyz vf30, vf24w | IADDIU vi08, vi04, 0xB  (t4 + 71)
  vi8 = (vi4 + 0xBu) & 0xFFFFu;
  clip_next = ClipNext(clip_next, Clip(vf30, vf24));
  const u32 c_15D0 = clip_next;
  // 0x15D8  MAX.w vf31, vf31, vf24 | XGKICK vi04  (t4 + 72)
  vu.Kick(vi4);
  vf31 = Blend<1>(vf31, Max(vf31, vf24));
  // 0x15E0  MINI.xyzw vf20, vf20, vf19 | SQ.xyzw vf29, 0(vi12)  (t4 + 73)
  StoreQuad(data, (vi12 & 1023u), vf29);
  vf20 = Blend<15>(vf20, Mini(vf20, vf19));
  // 0x15E8  NOP | NOP  (t4 + 74)
  // 0x15F0  NOP | FCAND vi01, 0x0003E0  (t4 + 75)
  vi1 = (c_15D0 & 0x0003E0u) != 0 ? 1u : 0u;
  // 0x15F8  FTOI4.xyzw vf21, vf31 | IADD vi06, vi06, vi01  (t4 + 76)
  vi6 = (vi6 + vi1) & 0xFFFFu;
  vf21 = Blend<15>(vf21, Ftoi<1>(vf31));
  // 0x1600  FTOI0.xyzw vf20, vf20 | IOR vi09, vi09, vi01  (t4 + 77)
  vi9 = (vi9 | vi1) & 0xFFFFu;
  vf20 = Blend<15>(vf20, Ftoi<0>(vf20));
  // 0x1608  NOP | IBGEZ vi06, 0x1828  (t4 + 78)
  const bool b_1608 = (vi6 & 0x8000u) == 0;
  // 0x1610  NOP | IADDIU vi09, vi09, 0x7FFF  (t4 + 79)
  vi9 = (vi9 + 0x7FFFu) & 0xFFFFu;
  if (b_1608) {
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
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    Store(vu.regs.vf[22], vf22);
    Store(vu.regs.vf[25], vf25);
    Store(vu.regs.vf[26], vf26);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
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
    vu.regs.vi[11] = vi11;
    vu.regs.vi[12] = vi12;
    vu.regs.vi[13] = vi13;
    vu.regs.vi[0] = 0;
    vu.regs.vi[lifted::kVuI] = i_reg;
    vu.q_next = qn_1548;
    vu.q_due = t4 + 61;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[1][0] = t3 + 19;
    vu.ready[1][1] = t3 + 19;
    vu.ready[1][2] = t3 + 19;
    vu.ready[1][3] = t3 + 19;
    vu.ready[2][0] = t3 + 20;
    vu.ready[2][1] = t3 + 20;
    vu.ready[2][2] = t3 + 20;
    vu.ready[2][3] = t3 + 20;
    vu.ready[3][0] = t3 + 21;
    vu.ready[3][1] = t3 + 21;
    vu.ready[3][2] = t3 + 21;
    vu.ready[3][3] = t3 + 21;
    vu.ready[4][0] = t3 + 22;
    vu.ready[4][1] = t3 + 22;
    vu.ready[4][2] = t3 + 22;
    vu.ready[4][3] = t3 + 22;
    vu.ready[5][0] = t3 + 13;
    vu.ready[5][1] = t3 + 13;
    vu.ready[5][2] = t3 + 13;
    vu.ready[5][3] = t3 + 13;
    vu.ready[6][0] = t3 + 17;
    vu.ready[6][1] = t3 + 17;
    vu.ready[6][2] = t3 + 17;
    vu.ready[6][3] = t3 + 17;
    vu.ready[7][0] = t3 + 21;
    vu.ready[7][1] = t3 + 21;
    vu.ready[7][2] = t3 + 21;
    vu.ready[7][3] = t3 + 21;
    vu.ready[8][0] = t3 + 23;
    vu.ready[8][1] = t3 + 23;
    vu.ready[8][2] = t3 + 23;
    vu.ready[8][3] = t3 + 23;
    vu.ready[9][0] = t3 + 24;
    vu.ready[9][1] = t3 + 24;
    vu.ready[9][2] = t3 + 24;
    vu.ready[9][3] = t3 + 24;
    vu.ready[10][0] = t3 + 25;
    vu.ready[10][1] = t3 + 25;
    vu.ready[10][2] = t3 + 25;
    vu.ready[10][3] = t3 + 25;
    vu.ready[11][0] = t3 + 28;
    vu.ready[11][1] = t3 + 28;
    vu.ready[11][2] = t3 + 28;
    vu.ready[11][3] = t3 + 28;
    vu.ready[12][0] = t3 + 50;
    vu.ready[12][1] = t3 + 50;
    vu.ready[12][2] = t3 + 50;
    vu.ready[12][3] = t3 + 50;
    vu.ready[17][3] = t3 + 27;
    vu.ready[18][0] = t3 + 28;
    vu.ready[18][1] = t3 + 28;
    vu.ready[19][0] = t3 + 24;
    vu.ready[19][1] = t3 + 24;
    vu.ready[19][2] = t3 + 24;
    vu.ready[19][3] = t3 + 24;
    vu.ready[20][0] = t4 + 81;
    vu.ready[20][1] = t4 + 81;
    vu.ready[20][2] = t4 + 81;
    vu.ready[20][3] = t4 + 81;
    vu.ready[21][0] = t4 + 80;
    vu.ready[21][1] = t4 + 80;
    vu.ready[21][2] = t4 + 80;
    vu.ready[21][3] = t4 + 80;
    vu.ready[22][0] = t4 + 56;
    vu.ready[22][1] = t4 + 56;
    vu.ready[22][2] = t4 + 56;
    vu.ready[22][3] = t4 + 56;
    vu.ready[25][0] = t4 + 60;
    vu.ready[25][1] = t4 + 60;
    vu.ready[25][2] = t4 + 60;
    vu.ready[25][3] = t4 + 60;
    vu.ready[26][0] = t4 + 13;
    vu.ready[26][1] = t4 + 13;
    vu.ready[26][2] = t4 + 13;
    vu.ready[26][3] = t4 + 13;
    vu.ready[27][0] = t4 + 47;
    vu.ready[27][1] = t4 + 47;
    vu.ready[27][2] = t4 + 47;
    vu.ready[27][3] = t4 + 47;
    vu.ready[28][0] = t4 + 50;
    vu.ready[28][1] = t4 + 50;
    vu.ready[28][2] = t4 + 50;
    vu.ready[28][3] = t4 + 50;
    vu.ready[29][0] = t4 + 72;
    vu.ready[29][1] = t4 + 72;
    vu.ready[29][2] = t4 + 72;
    vu.ready[30][0] = t4 + 70;
    vu.ready[30][1] = t4 + 70;
    vu.ready[30][2] = t4 + 70;
    vu.ready[31][0] = t4 + 66;
    vu.ready[31][1] = t4 + 66;
    vu.ready[31][2] = t4 + 66;
    vu.ready[31][3] = t4 + 76;
    vu.clip_next = clip_next;
    vu.clip = clip_next;
    vu.cycle = t4 + 80;
    rs.pc = 0x1828;
    rs.cycles = cycles + 129;
    return Vu1Program27Block1828FastE0(vu, rs, limit);
  }
  // 0x1618  NOP | MTIR vi02, vf21w  (t4 + 80)
  vi2 = (LaneOf(vf21, 3)) & 0xFFFFu;
  // 0x1620  NOP | IAND vi09, vi09, vi03  (t4 + 81)
  vi9 = (vi9 & vi3) & 0xFFFFu;
  // 0x1628  NOP | SQ.xyzw vf21, 2(vi12)  (t4 + 82)
  StoreQuad(data, ((vi12 + 2u) & 1023u), vf21);
  // 0x1630  NOP | IOR vi02, vi02, vi09  (t4 + 83)
  vi2 = (vi2 | vi9) & 0xFFFFu;
  // 0x1638  NOP | SQ.xyzw vf20, 1(vi12)  (t4 + 84)
  StoreQuad(data, ((vi12 + 1u) & 1023u), vf20);
  // 0x1640  NOP | ISW.w vi02, 2(vi12)  (t4 + 85)
  StoreWord(data, ((vi12 + 2u) & 1023u), 3, vi2);
  // 0x1648  NOP | ILW.w vi11, 73(vi00)  (t4 + 86)
  vi11 = (LoadWord(data, 73u, 3)) & 0xFFFFu;
  // 0x1650  NOP | IADDIU vi01, vi00, 0x4A  (t4 + 87)
  vi1 = (0u + 0x4Au) & 0xFFFFu;
  // 0x1658  NOP | IADDIU vi02, vi00, 0x4E  (t4 + 88)
  vi2 = (0u + 0x4Eu) & 0xFFFFu;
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
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  Store(vu.regs.vf[22], vf22);
  Store(vu.regs.vf[25], vf25);
  Store(vu.regs.vf[26], vf26);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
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
  vu.regs.vi[11] = vi11;
  vu.regs.vi[12] = vi12;
  vu.regs.vi[13] = vi13;
  vu.regs.vi[0] = 0;
  vu.regs.vi[lifted::kVuI] = i_reg;
  vu.q_next = qn_1548;
  vu.q_due = t4 + 61;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[1][0] = t3 + 19;
  vu.ready[1][1] = t3 + 19;
  vu.ready[1][2] = t3 + 19;
  vu.ready[1][3] = t3 + 19;
  vu.ready[2][0] = t3 + 20;
  vu.ready[2][1] = t3 + 20;
  vu.ready[2][2] = t3 + 20;
  vu.ready[2][3] = t3 + 20;
  vu.ready[3][0] = t3 + 21;
  vu.ready[3][1] = t3 + 21;
  vu.ready[3][2] = t3 + 21;
  vu.ready[3][3] = t3 + 21;
  vu.ready[4][0] = t3 + 22;
  vu.ready[4][1] = t3 + 22;
  vu.ready[4][2] = t3 + 22;
  vu.ready[4][3] = t3 + 22;
  vu.ready[5][0] = t3 + 13;
  vu.ready[5][1] = t3 + 13;
  vu.ready[5][2] = t3 + 13;
  vu.ready[5][3] = t3 + 13;
  vu.ready[6][0] = t3 + 17;
  vu.ready[6][1] = t3 + 17;
  vu.ready[6][2] = t3 + 17;
  vu.ready[6][3] = t3 + 17;
  vu.ready[7][0] = t3 + 21;
  vu.ready[7][1] = t3 + 21;
  vu.ready[7][2] = t3 + 21;
  vu.ready[7][3] = t3 + 21;
  vu.ready[8][0] = t3 + 23;
  vu.ready[8][1] = t3 + 23;
  vu.ready[8][2] = t3 + 23;
  vu.ready[8][3] = t3 + 23;
  vu.ready[9][0] = t3 + 24;
  vu.ready[9][1] = t3 + 24;
  vu.ready[9][2] = t3 + 24;
  vu.ready[9][3] = t3 + 24;
  vu.ready[10][0] = t3 + 25;
  vu.ready[10][1] = t3 + 25;
  vu.ready[10][2] = t3 + 25;
  vu.ready[10][3] = t3 + 25;
  vu.ready[11][0] = t3 + 28;
  vu.ready[11][1] = t3 + 28;
  vu.ready[11][2] = t3 + 28;
  vu.ready[11][3] = t3 + 28;
  vu.ready[12][0] = t3 + 50;
  vu.ready[12][1] = t3 + 50;
  vu.ready[12][2] = t3 + 50;
  vu.ready[12][3] = t3 + 50;
  vu.ready[17][3] = t3 + 27;
  vu.ready[18][0] = t3 + 28;
  vu.ready[18][1] = t3 + 28;
  vu.ready[19][0] = t3 + 24;
  vu.ready[19][1] = t3 + 24;
  vu.ready[19][2] = t3 + 24;
  vu.ready[19][3] = t3 + 24;
  vu.ready[20][0] = t4 + 81;
  vu.ready[20][1] = t4 + 81;
  vu.ready[20][2] = t4 + 81;
  vu.ready[20][3] = t4 + 81;
  vu.ready[21][0] = t4 + 80;
  vu.ready[21][1] = t4 + 80;
  vu.ready[21][2] = t4 + 80;
  vu.ready[21][3] = t4 + 80;
  vu.ready[22][0] = t4 + 56;
  vu.ready[22][1] = t4 + 56;
  vu.ready[22][2] = t4 + 56;
  vu.ready[22][3] = t4 + 56;
  vu.ready[25][0] = t4 + 60;
  vu.ready[25][1] = t4 + 60;
  vu.ready[25][2] = t4 + 60;
  vu.ready[25][3] = t4 + 60;
  vu.ready[26][0] = t4 + 13;
  vu.ready[26][1] = t4 + 13;
  vu.ready[26][2] = t4 + 13;
  vu.ready[26][3] = t4 + 13;
  vu.ready[27][0] = t4 + 47;
  vu.ready[27][1] = t4 + 47;
  vu.ready[27][2] = t4 + 47;
  vu.ready[27][3] = t4 + 47;
  vu.ready[28][0] = t4 + 50;
  vu.ready[28][1] = t4 + 50;
  vu.ready[28][2] = t4 + 50;
  vu.ready[28][3] = t4 + 50;
  vu.ready[29][0] = t4 + 72;
  vu.ready[29][1] = t4 + 72;
  vu.ready[29][2] = t4 + 72;
  vu.ready[30][0] = t4 + 70;
  vu.ready[30][1] = t4 + 70;
  vu.ready[30][2] = t4 + 70;
  vu.ready[31][0] = t4 + 66;
  vu.ready[31][1] = t4 + 66;
  vu.ready[31][2] = t4 + 66;
  vu.ready[31][3] = t4 + 76;
  vu.clip_next = clip_next;
  vu.clip = clip_next;
  vu.cycle = t4 + 89;
  rs.pc = 0x1660;
  rs.cycles = cycles + 138;
  return Vu1Program27Block1660FastE0(vu, rs, limit);
}

// 0x13A0: the block's plain copy; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program6Block13A0.
void Vu1Program27Block13A0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0(vu, rs, limit); }

// 0x13A0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program6Block13A0E0.
void Vu1Program27Block13A0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E0(vu, rs, limit); }

// 0x13A0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0E1.
void Vu1Program27Block13A0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0E1(vu, rs, limit); }

// 0x13A0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 88.
// Reads unclamped, as FMAC results of every path into it: VF05 VF06 VF07 VF31.
// The same code as Vu1Program6Block13A0Fast.
void Vu1Program27Block13A0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0Fast(vu, rs, limit); }

// 0x13A0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); carries 0x1828; cost 88.
// Reads unclamped, as FMAC results of every path into it: VF31.
// The same code as Vu1Program6Block13A0FastE1.
void Vu1Program27Block13A0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastE1(vu, rs, limit); }

// 0x13A0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 88.
// The same code as Vu1Program6Block13A0FastSafe.
void Vu1Program27Block13A0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0FastSafe(vu, rs, limit); }

// 0x13A0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 88.
// The same code as Vu1Program6Block13A0Safe.
void Vu1Program27Block13A0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block13A0Safe(vu, rs, limit); }

// 0x1660: the block's plain copy; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660.
void Vu1Program27Block1660(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660(vu, rs, limit); }

// 0x1660: its entry copy, for the tail calls of translated predecessors; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660E0.
void Vu1Program27Block1660E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660E0(vu, rs, limit); }

// 0x1660: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Fast.
void Vu1Program27Block1660Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Fast(vu, rs, limit); }

// 0x1660: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastE0.
void Vu1Program27Block1660FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastE0(vu, rs, limit); }

// 0x1660: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660FastSafe.
void Vu1Program27Block1660FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660FastSafe(vu, rs, limit); }

// 0x1660: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; carries 0x1810 0x1828; cost 14.
// The same code as Vu1Program6Block1660Safe.
void Vu1Program27Block1660Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1660Safe(vu, rs, limit); }

// 0x16D0: the block's plain copy; cost 40.
// The same code as Vu1Program6Block16D0.
void Vu1Program27Block16D0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0(vu, rs, limit); }

// 0x16D0: its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy); cost 40.
// The same code as Vu1Program6Block16D0E0.
void Vu1Program27Block16D0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E0(vu, rs, limit); }

// 0x16D0: its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves; cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0E1.
void Vu1Program27Block16D0E1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0E1(vu, rs, limit); }

// 0x16D0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0Fast.
void Vu1Program27Block16D0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0Fast(vu, rs, limit); }

// 0x16D0: the Fast form of its entry copy, for the tail calls of translated predecessors, the first pass (its branch back goes to the loop copy), without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastE0.
void Vu1Program27Block16D0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE0(vu, rs, limit); }

// 0x16D0: the Fast form of its loop copy, for the branch back to its start: the further passes inside, from the state a pass leaves, without the MAC and status work (the program reads neither); cost 40.
// Reads unclamped, as FMAC results of every path into it: VF21.
// The same code as Vu1Program6Block16D0FastE1.
void Vu1Program27Block16D0FastE1(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastE1(vu, rs, limit); }

// 0x16D0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, without the MAC and status work (the program reads neither); cost 40.
// The same code as Vu1Program6Block16D0FastSafe.
void Vu1Program27Block16D0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0FastSafe(vu, rs, limit); }

// 0x16D0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 40.
// The same code as Vu1Program6Block16D0Safe.
void Vu1Program27Block16D0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block16D0Safe(vu, rs, limit); }

// 0x1810: the block's plain copy; carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810.
void Vu1Program27Block1810(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810(vu, rs, limit); }

// 0x1810: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); carries 0x1828; cost 3.
// The same code as Vu1Program6Block1810Fast.
void Vu1Program27Block1810Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1810Fast(vu, rs, limit); }

// 0x1828: the block's plain copy; cost 2.
// The same code as Vu1Program6Block1828.
void Vu1Program27Block1828(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828(vu, rs, limit); }

// 0x1828: its entry copy, for the tail calls of translated predecessors; cost 2.
// The same code as Vu1Program6Block1828E0.
void Vu1Program27Block1828E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828E0(vu, rs, limit); }

// 0x1828: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828Fast.
void Vu1Program27Block1828Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828Fast(vu, rs, limit); }

// 0x1828: the Fast form of its entry copy, for the tail calls of translated predecessors, without the MAC and status work (the program reads neither); cost 2.
// The same code as Vu1Program6Block1828FastE0.
void Vu1Program27Block1828FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program6Block1828FastE0(vu, rs, limit); }

const u32 kVu1Program27Code[] = {
    1,
    0x1210, 394,
    0x8000033C, 0x0117670A, 0x03E4D80C, 0x009751BC, 0x8000033C, 0x009758BD, 0x8000033C, 0x0097670A,
    0x01E11000, 0x0037071B, 0x01E21001, 0x005751BC, 0x01E31002, 0x005758BD, 0x01E41003, 0x0057670A,
    0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD, 0x8000033C, 0x01E518BE, 0x03E4E00D, 0x01E5214B,
    0x8000033C, 0x01E609BC, 0x8000033C, 0x01E610BD, 0x10030010, 0x01E618BE, 0x8000033C, 0x01E6218B,
    0x437F0000, 0x81E709BC, 0x81E10B7C, 0x01E710BD, 0x81E20B7C, 0x01E718BE, 0x81E30B7C, 0x01E721CB,
    0x81E40B7C, 0x000002FF, 0x81E81B7C, 0x000002FF, 0x81E91B7C, 0x01E09CE2, 0x81EA1B7C, 0x000002FF,
    0x4B800000, 0x800002FF, 0x45000000, 0x80208C62, 0x81EB1B7C, 0x018094A2, 0x800506BC, 0x000002FF,
    0x01F92801, 0x000002FF, 0x10072801, 0x000002FF, 0x09022800, 0x000002FF, 0x80000230, 0x000002FF,
    0x01FA3801, 0x01F909BC, 0x11E307FF, 0x01F910BD, 0x800312F4, 0x01F918BE, 0x10031801, 0x01F927CB,
    0x100C2909, 0x01FA29BC, 0x800001B0, 0x01FA30BD, 0x10073804, 0x01FA3D8A, 0x22000000, 0x000002FF,
    0x01FB3FFE, 0x000002FF, 0x01FC3FFF, 0x000002FF, 0x01F93800, 0x01F8B5AB, 0x01FA3801, 0x000002FF,
    0x120B5802, 0x000002FF, 0x80000270, 0x000002FF, 0x80000070, 0x000002FF, 0x100D5802, 0x000002FF,
    0x01EC0814, 0x000002FF, 0x3F800000, 0x800002FF, 0x03ECA001, 0x01F641BC, 0x81FF03BC, 0x01F648BD,
    0x8000033C, 0x01F6550A, 0x8000033C, 0x01FA29BC, 0x8062ABFC, 0x01FA30BD, 0x240003E0, 0x01FA3D8A,
    0x03ECE800, 0x01CBA528, 0x10073804, 0x002C01BE, 0x80014A75, 0x01C0FFDC, 0x800131B0, 0x01C0DF5C,
    0x01FA3801, 0x002067E1, 0x11E94FFF, 0x01F8B5AB, 0x80034A74, 0x0020C522, 0x800910B5, 0x01D2FFAC,
    0x80014275, 0x0033FFEF, 0x03ECA802, 0x01F909BC, 0x01FB3FFE, 0x01FCA52A, 0x01FC3FFF, 0x01F910BD,
    0x80010235, 0x0038FFEB, 0x8000033C, 0x01F918BE, 0x8000033C, 0x01F3A52F, 0x120B5801, 0x01F2F1FF,
    0x0A226002, 0x01F5F97D, 0x100C6003, 0x01F927CB, 0x520B07E7, 0x01F4A17C, 0x01F93800, 0x01F8F1FF,
    0x8000033C, 0x01F641BC, 0x81FF03BC, 0x01F648BD, 0x03ECA001, 0x01F6550A, 0x10073804, 0x000002FF,
    0x03ECA802, 0x01FA29BC, 0x03ECE800, 0x01FA30BD, 0x240003E0, 0x01FA3D8A, 0x8062ABFC, 0x01CBA528,
    0x80014A75, 0x01C0FFDC, 0x800131B0, 0x002C01BE, 0x11E94FFF, 0x002067E1, 0x80034A74, 0x0020C522,
    0x800910B5, 0x01D2FFAC, 0x80014275, 0x01FCA52A, 0x80010235, 0x0033FFEF, 0x8000033C, 0x01C0DF5C,
    0x01FB3FFE, 0x01F2F1FF, 0x0A226002, 0x01F8F1FF, 0x100C6003, 0x0038FFEB, 0x01FC3FFF, 0x01F909BC,
    0x8000033C, 0x01F910BD, 0x03ECE800, 0x01F918BE, 0x240003E0, 0x01F5F97D, 0x80014A75, 0x01F927CB,
    0x800131B0, 0x01F3A52F, 0x11E94FFF, 0x01F8B5AB, 0x03ECA802, 0x000002FF, 0x81FF03BC, 0x000002FF,
    0x8062ABFC, 0x01F4A17C, 0x01F92800, 0x000002FF, 0x80034A74, 0x01F641BC, 0x800910B5, 0x01F648BD,
    0x03ECA001, 0x000002FF, 0x10042900, 0x01F6550A, 0x80014275, 0x002C01BE, 0x80010235, 0x01C0FFDC,
    0x8000033C, 0x002067E1, 0x8000033C, 0x01CBA528, 0x0A226002, 0x0020C522, 0x03E4C80B, 0x01D2FFAC,
    0x100C6003, 0x0033FFEF, 0x800D31B1, 0x01C0DF5C, 0x8000033C, 0x01FCA52A, 0x8000033C, 0x01F2F1FF,
    0x1008200B, 0x01F8F1FF, 0x800026FC, 0x0038FFEB, 0x03ECE800, 0x01F3A52F, 0x8000033C, 0x000002FF,
    0x240003E0, 0x000002FF, 0x800131B0, 0x01F5F97D, 0x80014A75, 0x01F4A17C, 0x5E003043, 0x000002FF,
    0x11E94FFF, 0x000002FF, 0x8062ABFC, 0x000002FF, 0x80034A74, 0x000002FF, 0x03ECA802, 0x000002FF,
    0x800910B5, 0x000002FF, 0x03ECA001, 0x000002FF, 0x0A226002, 0x000002FF, 0x082B0049, 0x000002FF,
    0x1001004A, 0x000002FF, 0x1002004E, 0x000002FF, 0x5C005835, 0x000002FF, 0x01F92FFD, 0x000002FF,
    0x81ED0B7C, 0x000002FF, 0x81EE137C, 0x000002FF, 0x1003290A, 0x000002FF, 0x11E72FFD, 0x000002FF,
    0x01FA1800, 0x01D96D2C, 0x80006B30, 0x000002FF, 0x10073804, 0x000002FF, 0x01F93800, 0x000002FF,
    0x8000A73C, 0x000002FF, 0x10031803, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01FBC728, 0x10073804, 0x0035056C, 0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF,
    0x8000033C, 0x01FBD13C, 0x01F93800, 0x01D5759B, 0x01FA1800, 0x000002FF, 0x8035067C, 0x01FEF17C,
    0x8000A73C, 0x0038B5EF, 0x120C6001, 0x01D8B5EB, 0x8000033C, 0x000002FF, 0x03E3F7F7, 0x002DAD6A,
    0x5E0067F3, 0x000002FF, 0x10031803, 0x01F7E768, 0x8000033C, 0x01FBC728, 0x8000033C, 0x0035056C,
    0x8000033C, 0x01D96D2C, 0x8000033C, 0x01F3EFAF, 0x8000033C, 0x01FBD13C, 0x8000033C, 0x01D5759B,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C, 0x8000033C, 0x0038B5EF, 0x8000033C, 0x01D8B5EB,
    0x8000033C, 0x000002FF, 0x03E3F7F7, 0x000002FF, 0x8000033C, 0x000002FF, 0x10031803, 0x01F7E768,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01F3EFAF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01FEF17C,
    0x120B5801, 0x000002FF, 0x8000033C, 0x000002FF, 0x400007CB, 0x000002FF, 0x03E3F7F7, 0x000002FF,
    0x8000033C, 0x000002FF, 0x800046FC, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF,
    0x8000033C, 0x000002FF,
};

const u32 kVu1Program27Starts[] = {0x1210, 0x13A0, 0x1660, 0x16D0, 0x1810, 0x1828};
const zo2zori::VuBlock kVu1Program27Blocks[] = {
    Vu1Program27Block1210,
    Vu1Program27Block13A0,
    Vu1Program27Block1660,
    Vu1Program27Block16D0,
    Vu1Program27Block1810,
    Vu1Program27Block1828,
};
const u8 kVu1Program27Knows[] = {0, 1, 1, 1, 0, 0};
const zo2zori::VuBlock kVu1Program27SafeBlocks[] = {
    Vu1Program27Block1210,
    Vu1Program27Block13A0Safe,
    Vu1Program27Block1660Safe,
    Vu1Program27Block16D0Safe,
    Vu1Program27Block1810,
    Vu1Program27Block1828,
};
const zo2zori::VuBlock kVu1Program27FastBlocks[] = {
    Vu1Program27Block1210Fast,
    Vu1Program27Block13A0Fast,
    Vu1Program27Block1660Fast,
    Vu1Program27Block16D0Fast,
    Vu1Program27Block1810Fast,
    Vu1Program27Block1828Fast,
};
const zo2zori::VuBlock kVu1Program27FastSafeBlocks[] = {
    Vu1Program27Block1210Fast,
    Vu1Program27Block13A0FastSafe,
    Vu1Program27Block1660FastSafe,
    Vu1Program27Block16D0FastSafe,
    Vu1Program27Block1810Fast,
    Vu1Program27Block1828Fast,
};

}  // namespace vu_generated
