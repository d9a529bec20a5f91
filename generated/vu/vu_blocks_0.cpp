// VU1 program 0 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_0.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0000: the block's plain copy; cost 34.
void Vu1Program0Block0000(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 34 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0000  NOP | IADD vi01, vi00, vi00  (t0)
  vi1 = (0u + 0u) & 0xFFFFu;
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
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0008;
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
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0008  NOP | LQI.xyzw vf01, (vi01++)  (t0 + 1)
  const V lq_0008 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_0008);
  // 0x0010  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 2)
  const V lq_0010 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_0010);
  // 0x0018  NOP | LQI.xyzw vf03, (vi01++)  (t0 + 3)
  const V lq_0018 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_0018);
  // 0x0020  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 4)
  const V lq_0020 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_0020);
  // 0x0028  NOP | LQI.xyzw vf15, (vi01++)  (t0 + 5)
  const V lq_0028 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf15 = Blend<15>(vf15, lq_0028);
  // 0x0030  NOP | LQI.xyzw vf16, (vi01++)  (t0 + 6)
  const V lq_0030 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf16 = Blend<15>(vf16, lq_0030);
  // 0x0038  NOP | LQI.xyzw vf17, (vi01++)  (t0 + 7)
  const V lq_0038 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf17 = Blend<15>(vf17, lq_0038);
  // 0x0040  NOP | IADDIU vi01, vi01, 0x1  (t0 + 8)
  vi1 = (vi1 + 0x1u) & 0xFFFFu;
  // 0x0048  NOP | LQI.xyzw vf18, (vi01++)  (t0 + 9)
  const V lq_0048 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf18 = Blend<15>(vf18, lq_0048);
  // 0x0050  NOP | LQI.xyzw vf19, (vi01++)  (t0 + 10)
  const V lq_0050 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf19 = Blend<15>(vf19, lq_0050);
  // 0x0058  NOP | LQI.xyzw vf20, (vi01++)  (t0 + 11)
  const V lq_0058 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf20 = Blend<15>(vf20, lq_0058);
  // 0x0060  NOP | LQI.xyzw vf21, (vi01++)  (t0 + 12)
  const V lq_0060 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf21 = Blend<15>(vf21, lq_0060);
  // 0x0068  NOP | IADDIU vi08, vi00, 0x7FFF  (t0 + 13)
  vi8 = (0u + 0x7FFFu) & 0xFFFFu;
  // 0x0070  NOP | IADDIU vi05, vi08, 0x1  (t0 + 14)
  vi5 = (vi8 + 0x1u) & 0xFFFFu;
  // 0x0078  NOP | MFIR.w vf10, vi05  (t0 + 15)
  const V lq_0078 = Splat((vi5 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0078 = Changes<1>(vf10, lq_0078);
  vf10 = Blend<1>(vf10, lq_0078);
  // 0x0080  NOP | IADDIU vi06, vi00, 0xD0  (t0 + 16)
  vi6 = (0u + 0xD0u) & 0xFFFFu;
  // 0x0088  NOP | IADDIU vi07, vi00, 0x7  (t0 + 17)
  vi7 = (0u + 0x7u) & 0xFFFFu;
  // 0x0090  NOP | IADDIU vi04, vi00, 0xC  (t0 + 18)
  vi4 = (0u + 0xCu) & 0xFFFFu;
  // 0x0098  NOP | LQI.xyzw vf08, (vi04++)  (t0 + 19)
  const V lq_0098 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_0098);
  // 0x00A0  NOP | LQI.xyzw vf09, (vi04++)  (t0 + 20)
  const V lq_00A0 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf9 = Blend<15>(vf9, lq_00A0);
  // 0x00A8  SUB.xyw vf11, vf00, vf08 | NOP  (t0 + 23)
  const V r_00A8 = Sub(Vf00(), Clamp(vf8));
  vf11 = Blend<13>(vf11, r_00A8);
  mac_next = Mac<13>(r_00A8);
  macs |= mac_next;
  const u32 m_00A8 = mac_next;
  // 0x00B0  SUB.xyw vf12, vf00, vf09 | NOP  (t0 + 24)
  const V r_00B0 = Sub(Vf00(), Clamp(vf9));
  vf12 = Blend<13>(vf12, r_00B0);
  mac_next = Mac<13>(r_00B0);
  macs |= mac_next;
  const u32 m_00B0 = mac_next;
  // 0x00B8  NOP | NOP  (t0 + 25)
  // 0x00C0  NOP | NOP  (t0 + 26)
  // 0x00C8  NOP | FMAND vi10, vi06  (t0 + 27)
  vi10 = (vi6 & (m_00A8 & 0xFFFFu)) & 0xFFFFu;
  // 0x00D0  NOP | FMAND vi11, vi06  (t0 + 28)
  vi11 = (vi6 & (m_00B0 & 0xFFFFu)) & 0xFFFFu;
  // 0x00D8  NOP | IBNE vi00, vi10, 0x0110  (t0 + 29)
  const bool b_00D8 = 0u != vi10;
  // 0x00E0  NOP | NOP  (t0 + 30)
  if (b_00D8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.ready[1][0] = t0 + 5;
    vu.ready[1][1] = t0 + 5;
    vu.ready[1][2] = t0 + 5;
    vu.ready[1][3] = t0 + 5;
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
    vu.ready[8][0] = t0 + 23;
    vu.ready[8][1] = t0 + 23;
    vu.ready[8][2] = t0 + 23;
    vu.ready[8][3] = t0 + 23;
    vu.ready[9][0] = t0 + 24;
    vu.ready[9][1] = t0 + 24;
    vu.ready[9][2] = t0 + 24;
    vu.ready[9][3] = t0 + 24;
    if (w_0078) vu.ready[10][3] = t0 + 19;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 28;
    vu.ready[12][1] = t0 + 28;
    vu.ready[12][3] = t0 + 28;
    vu.ready[15][0] = t0 + 9;
    vu.ready[15][1] = t0 + 9;
    vu.ready[15][2] = t0 + 9;
    vu.ready[15][3] = t0 + 9;
    vu.ready[16][0] = t0 + 10;
    vu.ready[16][1] = t0 + 10;
    vu.ready[16][2] = t0 + 10;
    vu.ready[16][3] = t0 + 10;
    vu.ready[17][0] = t0 + 11;
    vu.ready[17][1] = t0 + 11;
    vu.ready[17][2] = t0 + 11;
    vu.ready[17][3] = t0 + 11;
    vu.ready[18][0] = t0 + 13;
    vu.ready[18][1] = t0 + 13;
    vu.ready[18][2] = t0 + 13;
    vu.ready[18][3] = t0 + 13;
    vu.ready[19][0] = t0 + 14;
    vu.ready[19][1] = t0 + 14;
    vu.ready[19][2] = t0 + 14;
    vu.ready[19][3] = t0 + 14;
    vu.ready[20][0] = t0 + 15;
    vu.ready[20][1] = t0 + 15;
    vu.ready[20][2] = t0 + 15;
    vu.ready[20][3] = t0 + 15;
    vu.ready[21][0] = t0 + 16;
    vu.ready[21][1] = t0 + 16;
    vu.ready[21][2] = t0 + 16;
    vu.ready[21][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 2u) & 7;
    vu.cycle = t0 + 31;
    rs.pc = 0x0110;
    rs.cycles = cycles + 29;
    return Vu1Program0Block0110E0(vu, rs, limit);
  }
  // 0x00E8  NOP | IBNE vi00, vi11, 0x0110  (t0 + 31)
  const bool b_00E8 = 0u != vi11;
  // 0x00F0  NOP | NOP  (t0 + 32)
  if (b_00E8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.ready[1][0] = t0 + 5;
    vu.ready[1][1] = t0 + 5;
    vu.ready[1][2] = t0 + 5;
    vu.ready[1][3] = t0 + 5;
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
    vu.ready[8][0] = t0 + 23;
    vu.ready[8][1] = t0 + 23;
    vu.ready[8][2] = t0 + 23;
    vu.ready[8][3] = t0 + 23;
    vu.ready[9][0] = t0 + 24;
    vu.ready[9][1] = t0 + 24;
    vu.ready[9][2] = t0 + 24;
    vu.ready[9][3] = t0 + 24;
    if (w_0078) vu.ready[10][3] = t0 + 19;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 28;
    vu.ready[12][1] = t0 + 28;
    vu.ready[12][3] = t0 + 28;
    vu.ready[15][0] = t0 + 9;
    vu.ready[15][1] = t0 + 9;
    vu.ready[15][2] = t0 + 9;
    vu.ready[15][3] = t0 + 9;
    vu.ready[16][0] = t0 + 10;
    vu.ready[16][1] = t0 + 10;
    vu.ready[16][2] = t0 + 10;
    vu.ready[16][3] = t0 + 10;
    vu.ready[17][0] = t0 + 11;
    vu.ready[17][1] = t0 + 11;
    vu.ready[17][2] = t0 + 11;
    vu.ready[17][3] = t0 + 11;
    vu.ready[18][0] = t0 + 13;
    vu.ready[18][1] = t0 + 13;
    vu.ready[18][2] = t0 + 13;
    vu.ready[18][3] = t0 + 13;
    vu.ready[19][0] = t0 + 14;
    vu.ready[19][1] = t0 + 14;
    vu.ready[19][2] = t0 + 14;
    vu.ready[19][3] = t0 + 14;
    vu.ready[20][0] = t0 + 15;
    vu.ready[20][1] = t0 + 15;
    vu.ready[20][2] = t0 + 15;
    vu.ready[20][3] = t0 + 15;
    vu.ready[21][0] = t0 + 16;
    vu.ready[21][1] = t0 + 16;
    vu.ready[21][2] = t0 + 16;
    vu.ready[21][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 2u) & 7;
    vu.cycle = t0 + 33;
    rs.pc = 0x0110;
    rs.cycles = cycles + 31;
    return Vu1Program0Block0110E0(vu, rs, limit);
  }
  // 0x00F8  NOP | IADDIU vi04, vi00, 0xE  (t0 + 33)
  vi4 = (0u + 0xEu) & 0xFFFFu;
  // 0x0100  NOP | LQI.xyzw vf08, (vi04++)  (t0 + 34)
  const V lq_0100 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf09, (vi04++)  (t0 + 35)
  const V lq_0108 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf9 = Blend<15>(vf9, lq_0108);
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[15], vf15);
  Store(vu.regs.vf[16], vf16);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[0] = 0;
  vu.ready[1][0] = t0 + 5;
  vu.ready[1][1] = t0 + 5;
  vu.ready[1][2] = t0 + 5;
  vu.ready[1][3] = t0 + 5;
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
  vu.ready[8][0] = t0 + 38;
  vu.ready[8][1] = t0 + 38;
  vu.ready[8][2] = t0 + 38;
  vu.ready[8][3] = t0 + 38;
  vu.ready[9][0] = t0 + 39;
  vu.ready[9][1] = t0 + 39;
  vu.ready[9][2] = t0 + 39;
  vu.ready[9][3] = t0 + 39;
  if (w_0078) vu.ready[10][3] = t0 + 19;
  vu.ready[11][0] = t0 + 27;
  vu.ready[11][1] = t0 + 27;
  vu.ready[11][3] = t0 + 27;
  vu.ready[12][0] = t0 + 28;
  vu.ready[12][1] = t0 + 28;
  vu.ready[12][3] = t0 + 28;
  vu.ready[15][0] = t0 + 9;
  vu.ready[15][1] = t0 + 9;
  vu.ready[15][2] = t0 + 9;
  vu.ready[15][3] = t0 + 9;
  vu.ready[16][0] = t0 + 10;
  vu.ready[16][1] = t0 + 10;
  vu.ready[16][2] = t0 + 10;
  vu.ready[16][3] = t0 + 10;
  vu.ready[17][0] = t0 + 11;
  vu.ready[17][1] = t0 + 11;
  vu.ready[17][2] = t0 + 11;
  vu.ready[17][3] = t0 + 11;
  vu.ready[18][0] = t0 + 13;
  vu.ready[18][1] = t0 + 13;
  vu.ready[18][2] = t0 + 13;
  vu.ready[18][3] = t0 + 13;
  vu.ready[19][0] = t0 + 14;
  vu.ready[19][1] = t0 + 14;
  vu.ready[19][2] = t0 + 14;
  vu.ready[19][3] = t0 + 14;
  vu.ready[20][0] = t0 + 15;
  vu.ready[20][1] = t0 + 15;
  vu.ready[20][2] = t0 + 15;
  vu.ready[20][3] = t0 + 15;
  vu.ready[21][0] = t0 + 16;
  vu.ready[21][1] = t0 + 16;
  vu.ready[21][2] = t0 + 16;
  vu.ready[21][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t0 + 36;
  rs.pc = 0x0110;
  rs.cycles = cycles + 34;
  return Vu1Program0Block0110E0(vu, rs, limit);
}

// 0x0000: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 34.
void Vu1Program0Block0000Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 34 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf1 = Load(vu.regs.vf[1]);
  V vf2 = Load(vu.regs.vf[2]);
  V vf3 = Load(vu.regs.vf[3]);
  V vf4 = Load(vu.regs.vf[4]);
  V vf8 = Load(vu.regs.vf[8]);
  V vf9 = Load(vu.regs.vf[9]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi4 = vu.regs.vi[4];
  u32 vi5 = vu.regs.vi[5];
  u32 vi6 = vu.regs.vi[6];
  u32 vi7 = vu.regs.vi[7];
  u32 vi8 = vu.regs.vi[8];
  u32 vi10 = vu.regs.vi[10];
  u32 vi11 = vu.regs.vi[11];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0000  NOP | IADD vi01, vi00, vi00  (t0)
  vi1 = (0u + 0u) & 0xFFFFu;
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
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0008;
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
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0008  NOP | LQI.xyzw vf01, (vi01++)  (t0 + 1)
  const V lq_0008 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf1 = Blend<15>(vf1, lq_0008);
  // 0x0010  NOP | LQI.xyzw vf02, (vi01++)  (t0 + 2)
  const V lq_0010 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf2 = Blend<15>(vf2, lq_0010);
  // 0x0018  NOP | LQI.xyzw vf03, (vi01++)  (t0 + 3)
  const V lq_0018 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf3 = Blend<15>(vf3, lq_0018);
  // 0x0020  NOP | LQI.xyzw vf04, (vi01++)  (t0 + 4)
  const V lq_0020 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf4 = Blend<15>(vf4, lq_0020);
  // 0x0028  NOP | LQI.xyzw vf15, (vi01++)  (t0 + 5)
  const V lq_0028 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf15 = Blend<15>(vf15, lq_0028);
  // 0x0030  NOP | LQI.xyzw vf16, (vi01++)  (t0 + 6)
  const V lq_0030 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf16 = Blend<15>(vf16, lq_0030);
  // 0x0038  NOP | LQI.xyzw vf17, (vi01++)  (t0 + 7)
  const V lq_0038 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf17 = Blend<15>(vf17, lq_0038);
  // 0x0040  NOP | IADDIU vi01, vi01, 0x1  (t0 + 8)
  vi1 = (vi1 + 0x1u) & 0xFFFFu;
  // 0x0048  NOP | LQI.xyzw vf18, (vi01++)  (t0 + 9)
  const V lq_0048 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf18 = Blend<15>(vf18, lq_0048);
  // 0x0050  NOP | LQI.xyzw vf19, (vi01++)  (t0 + 10)
  const V lq_0050 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf19 = Blend<15>(vf19, lq_0050);
  // 0x0058  NOP | LQI.xyzw vf20, (vi01++)  (t0 + 11)
  const V lq_0058 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf20 = Blend<15>(vf20, lq_0058);
  // 0x0060  NOP | LQI.xyzw vf21, (vi01++)  (t0 + 12)
  const V lq_0060 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf21 = Blend<15>(vf21, lq_0060);
  // 0x0068  NOP | IADDIU vi08, vi00, 0x7FFF  (t0 + 13)
  vi8 = (0u + 0x7FFFu) & 0xFFFFu;
  // 0x0070  NOP | IADDIU vi05, vi08, 0x1  (t0 + 14)
  vi5 = (vi8 + 0x1u) & 0xFFFFu;
  // 0x0078  NOP | MFIR.w vf10, vi05  (t0 + 15)
  const V lq_0078 = Splat((vi5 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0078 = Changes<1>(vf10, lq_0078);
  vf10 = Blend<1>(vf10, lq_0078);
  // 0x0080  NOP | IADDIU vi06, vi00, 0xD0  (t0 + 16)
  vi6 = (0u + 0xD0u) & 0xFFFFu;
  // 0x0088  NOP | IADDIU vi07, vi00, 0x7  (t0 + 17)
  vi7 = (0u + 0x7u) & 0xFFFFu;
  // 0x0090  NOP | IADDIU vi04, vi00, 0xC  (t0 + 18)
  vi4 = (0u + 0xCu) & 0xFFFFu;
  // 0x0098  NOP | LQI.xyzw vf08, (vi04++)  (t0 + 19)
  const V lq_0098 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_0098);
  // 0x00A0  NOP | LQI.xyzw vf09, (vi04++)  (t0 + 20)
  const V lq_00A0 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf9 = Blend<15>(vf9, lq_00A0);
  // 0x00A8  SUB.xyw vf11, vf00, vf08 | NOP  (t0 + 23)
  const V r_00A8 = Sub(Vf00(), Clamp(vf8));
  vf11 = Blend<13>(vf11, r_00A8);
  mac_next = Mac<13>(r_00A8);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_00A8 = mac_next, o_00A8 = macs;
  // 0x00B0  SUB.xyw vf12, vf00, vf09 | NOP  (t0 + 24)
  const V r_00B0 = Sub(Vf00(), Clamp(vf9));
  vf12 = Blend<13>(vf12, r_00B0);
  mac_next = Mac<13>(r_00B0);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_00B0 = mac_next, o_00B0 = macs;
  // 0x00B8  NOP | NOP  (t0 + 25)
  // 0x00C0  NOP | NOP  (t0 + 26)
  // 0x00C8  NOP | FMAND vi10, vi06  (t0 + 27)
  vi10 = (vi6 & (m_00A8 & 0xFFFFu)) & 0xFFFFu;
  // 0x00D0  NOP | FMAND vi11, vi06  (t0 + 28)
  vi11 = (vi6 & (m_00B0 & 0xFFFFu)) & 0xFFFFu;
  // 0x00D8  NOP | IBNE vi00, vi10, 0x0110  (t0 + 29)
  const bool b_00D8 = 0u != vi10;
  // 0x00E0  NOP | NOP  (t0 + 30)
  if (b_00D8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.ready[1][0] = t0 + 5;
    vu.ready[1][1] = t0 + 5;
    vu.ready[1][2] = t0 + 5;
    vu.ready[1][3] = t0 + 5;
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
    vu.ready[8][0] = t0 + 23;
    vu.ready[8][1] = t0 + 23;
    vu.ready[8][2] = t0 + 23;
    vu.ready[8][3] = t0 + 23;
    vu.ready[9][0] = t0 + 24;
    vu.ready[9][1] = t0 + 24;
    vu.ready[9][2] = t0 + 24;
    vu.ready[9][3] = t0 + 24;
    if (w_0078) vu.ready[10][3] = t0 + 19;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 28;
    vu.ready[12][1] = t0 + 28;
    vu.ready[12][3] = t0 + 28;
    vu.ready[15][0] = t0 + 9;
    vu.ready[15][1] = t0 + 9;
    vu.ready[15][2] = t0 + 9;
    vu.ready[15][3] = t0 + 9;
    vu.ready[16][0] = t0 + 10;
    vu.ready[16][1] = t0 + 10;
    vu.ready[16][2] = t0 + 10;
    vu.ready[16][3] = t0 + 10;
    vu.ready[17][0] = t0 + 11;
    vu.ready[17][1] = t0 + 11;
    vu.ready[17][2] = t0 + 11;
    vu.ready[17][3] = t0 + 11;
    vu.ready[18][0] = t0 + 13;
    vu.ready[18][1] = t0 + 13;
    vu.ready[18][2] = t0 + 13;
    vu.ready[18][3] = t0 + 13;
    vu.ready[19][0] = t0 + 14;
    vu.ready[19][1] = t0 + 14;
    vu.ready[19][2] = t0 + 14;
    vu.ready[19][3] = t0 + 14;
    vu.ready[20][0] = t0 + 15;
    vu.ready[20][1] = t0 + 15;
    vu.ready[20][2] = t0 + 15;
    vu.ready[20][3] = t0 + 15;
    vu.ready[21][0] = t0 + 16;
    vu.ready[21][1] = t0 + 16;
    vu.ready[21][2] = t0 + 16;
    vu.ready[21][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t0 + 31;
    rs.pc = 0x0110;
    rs.cycles = cycles + 29;
    return Vu1Program0Block0110FastE0(vu, rs, limit);
  }
  // 0x00E8  NOP | IBNE vi00, vi11, 0x0110  (t0 + 31)
  const bool b_00E8 = 0u != vi11;
  // 0x00F0  NOP | NOP  (t0 + 32)
  if (b_00E8) {
    Store(vu.regs.vf[1], vf1);
    Store(vu.regs.vf[2], vf2);
    Store(vu.regs.vf[3], vf3);
    Store(vu.regs.vf[4], vf4);
    Store(vu.regs.vf[8], vf8);
    Store(vu.regs.vf[9], vf9);
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[15], vf15);
    Store(vu.regs.vf[16], vf16);
    Store(vu.regs.vf[17], vf17);
    Store(vu.regs.vf[18], vf18);
    Store(vu.regs.vf[19], vf19);
    Store(vu.regs.vf[20], vf20);
    Store(vu.regs.vf[21], vf21);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[5] = vi5;
    vu.regs.vi[6] = vi6;
    vu.regs.vi[7] = vi7;
    vu.regs.vi[8] = vi8;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[11] = vi11;
    vu.regs.vi[0] = 0;
    vu.ready[1][0] = t0 + 5;
    vu.ready[1][1] = t0 + 5;
    vu.ready[1][2] = t0 + 5;
    vu.ready[1][3] = t0 + 5;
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
    vu.ready[8][0] = t0 + 23;
    vu.ready[8][1] = t0 + 23;
    vu.ready[8][2] = t0 + 23;
    vu.ready[8][3] = t0 + 23;
    vu.ready[9][0] = t0 + 24;
    vu.ready[9][1] = t0 + 24;
    vu.ready[9][2] = t0 + 24;
    vu.ready[9][3] = t0 + 24;
    if (w_0078) vu.ready[10][3] = t0 + 19;
    vu.ready[11][0] = t0 + 27;
    vu.ready[11][1] = t0 + 27;
    vu.ready[11][3] = t0 + 27;
    vu.ready[12][0] = t0 + 28;
    vu.ready[12][1] = t0 + 28;
    vu.ready[12][3] = t0 + 28;
    vu.ready[15][0] = t0 + 9;
    vu.ready[15][1] = t0 + 9;
    vu.ready[15][2] = t0 + 9;
    vu.ready[15][3] = t0 + 9;
    vu.ready[16][0] = t0 + 10;
    vu.ready[16][1] = t0 + 10;
    vu.ready[16][2] = t0 + 10;
    vu.ready[16][3] = t0 + 10;
    vu.ready[17][0] = t0 + 11;
    vu.ready[17][1] = t0 + 11;
    vu.ready[17][2] = t0 + 11;
    vu.ready[17][3] = t0 + 11;
    vu.ready[18][0] = t0 + 13;
    vu.ready[18][1] = t0 + 13;
    vu.ready[18][2] = t0 + 13;
    vu.ready[18][3] = t0 + 13;
    vu.ready[19][0] = t0 + 14;
    vu.ready[19][1] = t0 + 14;
    vu.ready[19][2] = t0 + 14;
    vu.ready[19][3] = t0 + 14;
    vu.ready[20][0] = t0 + 15;
    vu.ready[20][1] = t0 + 15;
    vu.ready[20][2] = t0 + 15;
    vu.ready[20][3] = t0 + 15;
    vu.ready[21][0] = t0 + 16;
    vu.ready[21][1] = t0 + 16;
    vu.ready[21][2] = t0 + 16;
    vu.ready[21][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t0 + 33;
    rs.pc = 0x0110;
    rs.cycles = cycles + 31;
    return Vu1Program0Block0110FastE0(vu, rs, limit);
  }
  // 0x00F8  NOP | IADDIU vi04, vi00, 0xE  (t0 + 33)
  vi4 = (0u + 0xEu) & 0xFFFFu;
  // 0x0100  NOP | LQI.xyzw vf08, (vi04++)  (t0 + 34)
  const V lq_0100 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf8 = Blend<15>(vf8, lq_0100);
  // 0x0108  NOP | LQI.xyzw vf09, (vi04++)  (t0 + 35)
  const V lq_0108 = LoadQuad(data, (vi4 & 1023u));
  vi4 = (vi4 + 1u) & 0xFFFFu;
  vf9 = Blend<15>(vf9, lq_0108);
  Store(vu.regs.vf[1], vf1);
  Store(vu.regs.vf[2], vf2);
  Store(vu.regs.vf[3], vf3);
  Store(vu.regs.vf[4], vf4);
  Store(vu.regs.vf[8], vf8);
  Store(vu.regs.vf[9], vf9);
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[15], vf15);
  Store(vu.regs.vf[16], vf16);
  Store(vu.regs.vf[17], vf17);
  Store(vu.regs.vf[18], vf18);
  Store(vu.regs.vf[19], vf19);
  Store(vu.regs.vf[20], vf20);
  Store(vu.regs.vf[21], vf21);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[5] = vi5;
  vu.regs.vi[6] = vi6;
  vu.regs.vi[7] = vi7;
  vu.regs.vi[8] = vi8;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[11] = vi11;
  vu.regs.vi[0] = 0;
  vu.ready[1][0] = t0 + 5;
  vu.ready[1][1] = t0 + 5;
  vu.ready[1][2] = t0 + 5;
  vu.ready[1][3] = t0 + 5;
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
  vu.ready[8][0] = t0 + 38;
  vu.ready[8][1] = t0 + 38;
  vu.ready[8][2] = t0 + 38;
  vu.ready[8][3] = t0 + 38;
  vu.ready[9][0] = t0 + 39;
  vu.ready[9][1] = t0 + 39;
  vu.ready[9][2] = t0 + 39;
  vu.ready[9][3] = t0 + 39;
  if (w_0078) vu.ready[10][3] = t0 + 19;
  vu.ready[11][0] = t0 + 27;
  vu.ready[11][1] = t0 + 27;
  vu.ready[11][3] = t0 + 27;
  vu.ready[12][0] = t0 + 28;
  vu.ready[12][1] = t0 + 28;
  vu.ready[12][3] = t0 + 28;
  vu.ready[15][0] = t0 + 9;
  vu.ready[15][1] = t0 + 9;
  vu.ready[15][2] = t0 + 9;
  vu.ready[15][3] = t0 + 9;
  vu.ready[16][0] = t0 + 10;
  vu.ready[16][1] = t0 + 10;
  vu.ready[16][2] = t0 + 10;
  vu.ready[16][3] = t0 + 10;
  vu.ready[17][0] = t0 + 11;
  vu.ready[17][1] = t0 + 11;
  vu.ready[17][2] = t0 + 11;
  vu.ready[17][3] = t0 + 11;
  vu.ready[18][0] = t0 + 13;
  vu.ready[18][1] = t0 + 13;
  vu.ready[18][2] = t0 + 13;
  vu.ready[18][3] = t0 + 13;
  vu.ready[19][0] = t0 + 14;
  vu.ready[19][1] = t0 + 14;
  vu.ready[19][2] = t0 + 14;
  vu.ready[19][3] = t0 + 14;
  vu.ready[20][0] = t0 + 15;
  vu.ready[20][1] = t0 + 15;
  vu.ready[20][2] = t0 + 15;
  vu.ready[20][3] = t0 + 15;
  vu.ready[21][0] = t0 + 16;
  vu.ready[21][1] = t0 + 16;
  vu.ready[21][2] = t0 + 16;
  vu.ready[21][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t0 + 36;
  rs.pc = 0x0110;
  rs.cycles = cycles + 34;
  return Vu1Program0Block0110FastE0(vu, rs, limit);
}

// 0x0110: the block's plain copy; cost 40.
void Vu1Program0Block0110(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0110  NOP | IADDIU vi04, vi00, 0x7  (t0)
  vi4 = (0u + 0x7u) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0118;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0118  NOP | LQ.xyzw vf13, 0(vi04)  (t0 + 1)
  const V lq_0118 = LoadQuad(data, (vi4 & 1023u));
  vf13 = Blend<15>(vf13, lq_0118);
  // 0x0120  NOP | IADDIU vi01, vi00, 0xFF  (t0 + 2)
  vi1 = (0u + 0xFFu) & 0xFFFFu;
  // 0x0128  NOP | MFIR.x vf10, vi01  (t0 + 3)
  const V lq_0128 = Splat((vi1 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0128 = Changes<8>(vf10, lq_0128);
  vf10 = Blend<8>(vf10, lq_0128);
  // 0x0130  NOP | NOP  (t0 + 4)
  // 0x0138  NOP | NOP  (t0 + 5)
  // 0x0140  NOP | NOP  (t0 + 6)
  // 0x0148  ITOF0.x vf10, vf10 | NOP  (t0 + 7)
  vf10 = Blend<8>(vf10, Itof0(vf10));
  // 0x0150  NOP | NOP  (t0 + 8)
  // 0x0158  NOP | NOP  (t0 + 9)
  // 0x0160  NOP | NOP  (t0 + 10)
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0 + 11)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 12)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  mac_next = Mac<15>(r_0170);
  macs |= mac_next;
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 13)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 14)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 15)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 16)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 17)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 18)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 19)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 21)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 23)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 25)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 26)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 27)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 28)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 29)
  // 0x0200  NOP | NOP  (t0 + 30)
  // 0x0208  NOP | NOP  (t0 + 31)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 32)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 33)
  // 0x0220  NOP | NOP  (t0 + 34)
  // 0x0228  NOP | NOP  (t0 + 35)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 36)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 37)
  // 0x0240  NOP | NOP  (t0 + 38)
  // 0x0248  NOP | NOP  (t0 + 39)
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[0] = 0;
  vu.ready[10][0] = t0 + 11;
  vu.ready[11][0] = t0 + 15;
  vu.ready[11][1] = t0 + 15;
  vu.ready[11][2] = t0 + 15;
  vu.ready[11][3] = t0 + 15;
  vu.ready[12][0] = t0 + 16;
  vu.ready[12][1] = t0 + 16;
  vu.ready[12][2] = t0 + 16;
  vu.ready[12][3] = t0 + 16;
  vu.ready[13][0] = t0 + 5;
  vu.ready[13][1] = t0 + 5;
  vu.ready[13][2] = t0 + 5;
  vu.ready[13][3] = t0 + 5;
  vu.ready[23][0] = t0 + 21;
  vu.ready[23][1] = t0 + 21;
  vu.ready[23][2] = t0 + 21;
  vu.ready[23][3] = t0 + 21;
  vu.ready[27][0] = t0 + 20;
  vu.ready[27][1] = t0 + 20;
  vu.ready[27][2] = t0 + 20;
  vu.ready[27][3] = t0 + 20;
  vu.ready[28][0] = t0 + 19;
  vu.ready[28][1] = t0 + 19;
  vu.ready[28][2] = t0 + 19;
  vu.ready[28][3] = t0 + 19;
  vu.ready[29][0] = t0 + 18;
  vu.ready[29][1] = t0 + 18;
  vu.ready[29][2] = t0 + 18;
  vu.ready[29][3] = t0 + 40;
  vu.ready[30][0] = t0 + 17;
  vu.ready[30][1] = t0 + 17;
  vu.ready[30][2] = t0 + 17;
  vu.ready[30][3] = t0 + 17;
  vu.ready[31][0] = t0 + 16;
  vu.ready[31][1] = t0 + 16;
  vu.ready[31][2] = t0 + 16;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t0 + 40;
  rs.pc = 0x0250;
  rs.cycles = cycles + 40;
  return Vu1Program0Block0250(vu, rs, limit);
}

// 0x0110: its entry copy, for the tail calls of translated predecessors; cost 40.
void Vu1Program0Block0110E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0110  NOP | IADDIU vi04, vi00, 0x7  (t0)
  vi4 = (0u + 0x7u) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0118;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0118  NOP | LQ.xyzw vf13, 0(vi04)  (t0 + 1)
  const V lq_0118 = LoadQuad(data, (vi4 & 1023u));
  vf13 = Blend<15>(vf13, lq_0118);
  // 0x0120  NOP | IADDIU vi01, vi00, 0xFF  (t0 + 2)
  vi1 = (0u + 0xFFu) & 0xFFFFu;
  // 0x0128  NOP | MFIR.x vf10, vi01  (t0 + 3)
  const V lq_0128 = Splat((vi1 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0128 = Changes<8>(vf10, lq_0128);
  vf10 = Blend<8>(vf10, lq_0128);
  // 0x0130  NOP | NOP  (t0 + 4)
  // 0x0138  NOP | NOP  (t0 + 5)
  // 0x0140  NOP | NOP  (t0 + 6)
  // 0x0148  ITOF0.x vf10, vf10 | NOP  (t0 + 7)
  vf10 = Blend<8>(vf10, Itof0(vf10));
  // 0x0150  NOP | NOP  (t0 + 8)
  // 0x0158  NOP | NOP  (t0 + 9)
  // 0x0160  NOP | NOP  (t0 + 10)
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0 + 11)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 12)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  mac_next = Mac<15>(r_0170);
  macs |= mac_next;
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 13)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 14)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 15)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 16)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 17)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 18)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 19)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 21)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 23)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 25)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 26)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 27)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 28)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 29)
  // 0x0200  NOP | NOP  (t0 + 30)
  // 0x0208  NOP | NOP  (t0 + 31)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 32)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 33)
  // 0x0220  NOP | NOP  (t0 + 34)
  // 0x0228  NOP | NOP  (t0 + 35)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 36)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 37)
  // 0x0240  NOP | NOP  (t0 + 38)
  // 0x0248  NOP | NOP  (t0 + 39)
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[0] = 0;
  vu.ready[10][0] = t0 + 11;
  vu.ready[11][0] = t0 + 15;
  vu.ready[11][1] = t0 + 15;
  vu.ready[11][2] = t0 + 15;
  vu.ready[11][3] = t0 + 15;
  vu.ready[12][0] = t0 + 16;
  vu.ready[12][1] = t0 + 16;
  vu.ready[12][2] = t0 + 16;
  vu.ready[12][3] = t0 + 16;
  vu.ready[13][0] = t0 + 5;
  vu.ready[13][1] = t0 + 5;
  vu.ready[13][2] = t0 + 5;
  vu.ready[13][3] = t0 + 5;
  vu.ready[23][0] = t0 + 21;
  vu.ready[23][1] = t0 + 21;
  vu.ready[23][2] = t0 + 21;
  vu.ready[23][3] = t0 + 21;
  vu.ready[27][0] = t0 + 20;
  vu.ready[27][1] = t0 + 20;
  vu.ready[27][2] = t0 + 20;
  vu.ready[27][3] = t0 + 20;
  vu.ready[28][0] = t0 + 19;
  vu.ready[28][1] = t0 + 19;
  vu.ready[28][2] = t0 + 19;
  vu.ready[28][3] = t0 + 19;
  vu.ready[29][0] = t0 + 18;
  vu.ready[29][1] = t0 + 18;
  vu.ready[29][2] = t0 + 18;
  vu.ready[29][3] = t0 + 40;
  vu.ready[30][0] = t0 + 17;
  vu.ready[30][1] = t0 + 17;
  vu.ready[30][2] = t0 + 17;
  vu.ready[30][3] = t0 + 17;
  vu.ready[31][0] = t0 + 16;
  vu.ready[31][1] = t0 + 16;
  vu.ready[31][2] = t0 + 16;
  vu.ready[31][3] = t0 + 16;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t0 + 40;
  rs.pc = 0x0250;
  rs.cycles = cycles + 40;
  return Vu1Program0Block0250(vu, rs, limit);
}

// 0x0110: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 40.
void Vu1Program0Block0110Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0110  NOP | IADDIU vi04, vi00, 0x7  (t0)
  vi4 = (0u + 0x7u) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0118;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0118  NOP | LQ.xyzw vf13, 0(vi04)  (t0 + 1)
  const V lq_0118 = LoadQuad(data, (vi4 & 1023u));
  vf13 = Blend<15>(vf13, lq_0118);
  // 0x0120  NOP | IADDIU vi01, vi00, 0xFF  (t0 + 2)
  vi1 = (0u + 0xFFu) & 0xFFFFu;
  // 0x0128  NOP | MFIR.x vf10, vi01  (t0 + 3)
  const V lq_0128 = Splat((vi1 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0128 = Changes<8>(vf10, lq_0128);
  vf10 = Blend<8>(vf10, lq_0128);
  // 0x0130  NOP | NOP  (t0 + 4)
  // 0x0138  NOP | NOP  (t0 + 5)
  // 0x0140  NOP | NOP  (t0 + 6)
  // 0x0148  ITOF0.x vf10, vf10 | NOP  (t0 + 7)
  vf10 = Blend<8>(vf10, Itof0(vf10));
  // 0x0150  NOP | NOP  (t0 + 8)
  // 0x0158  NOP | NOP  (t0 + 9)
  // 0x0160  NOP | NOP  (t0 + 10)
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0 + 11)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 12)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 13)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 14)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 15)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 16)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 17)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 18)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 19)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 21)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 23)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 25)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 26)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 27)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 28)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 29)
  // 0x0200  NOP | NOP  (t0 + 30)
  // 0x0208  NOP | NOP  (t0 + 31)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 32)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 33)
  // 0x0220  NOP | NOP  (t0 + 34)
  // 0x0228  NOP | NOP  (t0 + 35)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 36)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 37)
  // 0x0240  NOP | NOP  (t0 + 38)
  // 0x0248  NOP | NOP  (t0 + 39)
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[0] = 0;
  vu.ready[10][0] = t0 + 11;
  vu.ready[11][0] = t0 + 15;
  vu.ready[11][1] = t0 + 15;
  vu.ready[11][2] = t0 + 15;
  vu.ready[11][3] = t0 + 15;
  vu.ready[12][0] = t0 + 16;
  vu.ready[12][1] = t0 + 16;
  vu.ready[12][2] = t0 + 16;
  vu.ready[12][3] = t0 + 16;
  vu.ready[13][0] = t0 + 5;
  vu.ready[13][1] = t0 + 5;
  vu.ready[13][2] = t0 + 5;
  vu.ready[13][3] = t0 + 5;
  vu.ready[23][0] = t0 + 21;
  vu.ready[23][1] = t0 + 21;
  vu.ready[23][2] = t0 + 21;
  vu.ready[23][3] = t0 + 21;
  vu.ready[27][0] = t0 + 20;
  vu.ready[27][1] = t0 + 20;
  vu.ready[27][2] = t0 + 20;
  vu.ready[27][3] = t0 + 20;
  vu.ready[28][0] = t0 + 19;
  vu.ready[28][1] = t0 + 19;
  vu.ready[28][2] = t0 + 19;
  vu.ready[28][3] = t0 + 19;
  vu.ready[29][0] = t0 + 18;
  vu.ready[29][1] = t0 + 18;
  vu.ready[29][2] = t0 + 18;
  vu.ready[29][3] = t0 + 40;
  vu.ready[30][0] = t0 + 17;
  vu.ready[30][1] = t0 + 17;
  vu.ready[30][2] = t0 + 17;
  vu.ready[30][3] = t0 + 17;
  vu.ready[31][0] = t0 + 16;
  vu.ready[31][1] = t0 + 16;
  vu.ready[31][2] = t0 + 16;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.cycle = t0 + 40;
  rs.pc = 0x0250;
  rs.cycles = cycles + 40;
  return Vu1Program0Block0250Fast(vu, rs, limit);
}

// 0x0110: the Fast form of its entry copy, for the tail calls of translated predecessors, its MAC and status work kept (the program reads them); cost 40.
void Vu1Program0Block0110FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 40 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf13 = Load(vu.regs.vf[13]);
  V vf23 = Load(vu.regs.vf[23]);
  V vf27 = Load(vu.regs.vf[27]);
  V vf28 = Load(vu.regs.vf[28]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi1 = vu.regs.vi[1];
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  u32 vi8 = vu.regs.vi[8];
  u32 vi9 = vu.regs.vi[9];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0110  NOP | IADDIU vi04, vi00, 0x7  (t0)
  vi4 = (0u + 0x7u) & 0xFFFFu;
  if (end_pending) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0118;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[10], vf10);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
    Store(vu.regs.vf[13], vf13);
    Store(vu.regs.vf[23], vf23);
    Store(vu.regs.vf[27], vf27);
    Store(vu.regs.vf[28], vf28);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[2] = vi2;
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[9] = vi9;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0118  NOP | LQ.xyzw vf13, 0(vi04)  (t0 + 1)
  const V lq_0118 = LoadQuad(data, (vi4 & 1023u));
  vf13 = Blend<15>(vf13, lq_0118);
  // 0x0120  NOP | IADDIU vi01, vi00, 0xFF  (t0 + 2)
  vi1 = (0u + 0xFFu) & 0xFFFFu;
  // 0x0128  NOP | MFIR.x vf10, vi01  (t0 + 3)
  const V lq_0128 = Splat((vi1 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0128 = Changes<8>(vf10, lq_0128);
  vf10 = Blend<8>(vf10, lq_0128);
  // 0x0130  NOP | NOP  (t0 + 4)
  // 0x0138  NOP | NOP  (t0 + 5)
  // 0x0140  NOP | NOP  (t0 + 6)
  // 0x0148  ITOF0.x vf10, vf10 | NOP  (t0 + 7)
  vf10 = Blend<8>(vf10, Itof0(vf10));
  // 0x0150  NOP | NOP  (t0 + 8)
  // 0x0158  NOP | NOP  (t0 + 9)
  // 0x0160  NOP | NOP  (t0 + 10)
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0 + 11)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 12)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 13)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 14)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 15)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 16)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 17)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 18)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 19)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 20)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 21)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 22)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 23)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 24)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 25)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 26)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 27)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 28)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 29)
  // 0x0200  NOP | NOP  (t0 + 30)
  // 0x0208  NOP | NOP  (t0 + 31)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 32)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 33)
  // 0x0220  NOP | NOP  (t0 + 34)
  // 0x0228  NOP | NOP  (t0 + 35)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 36)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 37)
  // 0x0240  NOP | NOP  (t0 + 38)
  // 0x0248  NOP | NOP  (t0 + 39)
  Store(vu.regs.vf[10], vf10);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
  Store(vu.regs.vf[13], vf13);
  Store(vu.regs.vf[23], vf23);
  Store(vu.regs.vf[27], vf27);
  Store(vu.regs.vf[28], vf28);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[2] = vi2;
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[9] = vi9;
  vu.regs.vi[0] = 0;
  vu.ready[10][0] = t0 + 11;
  vu.ready[11][0] = t0 + 15;
  vu.ready[11][1] = t0 + 15;
  vu.ready[11][2] = t0 + 15;
  vu.ready[11][3] = t0 + 15;
  vu.ready[12][0] = t0 + 16;
  vu.ready[12][1] = t0 + 16;
  vu.ready[12][2] = t0 + 16;
  vu.ready[12][3] = t0 + 16;
  vu.ready[13][0] = t0 + 5;
  vu.ready[13][1] = t0 + 5;
  vu.ready[13][2] = t0 + 5;
  vu.ready[13][3] = t0 + 5;
  vu.ready[23][0] = t0 + 21;
  vu.ready[23][1] = t0 + 21;
  vu.ready[23][2] = t0 + 21;
  vu.ready[23][3] = t0 + 21;
  vu.ready[27][0] = t0 + 20;
  vu.ready[27][1] = t0 + 20;
  vu.ready[27][2] = t0 + 20;
  vu.ready[27][3] = t0 + 20;
  vu.ready[28][0] = t0 + 19;
  vu.ready[28][1] = t0 + 19;
  vu.ready[28][2] = t0 + 19;
  vu.ready[28][3] = t0 + 19;
  vu.ready[29][0] = t0 + 18;
  vu.ready[29][1] = t0 + 18;
  vu.ready[29][2] = t0 + 18;
  vu.ready[29][3] = t0 + 40;
  vu.ready[30][0] = t0 + 17;
  vu.ready[30][1] = t0 + 17;
  vu.ready[30][2] = t0 + 17;
  vu.ready[30][3] = t0 + 17;
  vu.ready[31][0] = t0 + 16;
  vu.ready[31][1] = t0 + 16;
  vu.ready[31][2] = t0 + 16;
  vu.ready[31][3] = t0 + 16;
  vu.cycle = t0 + 40;
  rs.pc = 0x0250;
  rs.cycles = cycles + 40;
  return Vu1Program0Block0250Fast(vu, rs, limit);
}

// 0x0250: the block's plain copy; cost 46.
void Vu1Program0Block0250(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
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
  V vf13 = Load(vu.regs.vf[13]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi6 = vu.regs.vi[6];
  u32 vi10 = vu.regs.vi[10];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0250  NOP | LQI.xyzw vf05, (vi01++)  (t0)
  const V lq_0250 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf5 = Blend<15>(vf5, lq_0250);
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0258;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0258  NOP | LQI.xyzw vf07, (vi01++)  (t0 + 1)
  const V lq_0258 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf7 = Blend<15>(vf7, lq_0258);
  // 0x0260  NOP | LQI.xyzw vf06, (vi01++)  (t0 + 2)
  const V lq_0260 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf6 = Blend<15>(vf6, lq_0260);
  // 0x0268  NOP | NOP  (t0 + 3)
  // 0x0270  MULAx.xyz ACC, vf15, vf07x | NOP  (t0 + 5)
  const V r_0270 = Mul(Clamp(vf15), Broadcast<0>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0270);
  mac_next = Mac<14>(r_0270);
  macs |= mac_next;
  // 0x0278  MADDAy.xyz ACC, vf16, vf07y | NOP  (t0 + 6)
  const V r_0278 = Madd(acc, Clamp(vf16), Broadcast<1>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0278);
  mac_next = Mac<14>(r_0278);
  macs |= mac_next;
  // 0x0280  MADDz.xyz vf29, vf17, vf07z | NOP  (t0 + 7)
  const V r_0280 = Madd(acc, Clamp(vf17), Broadcast<2>(Clamp(vf7)));
  vf29 = Blend<14>(vf29, r_0280);
  mac_next = Mac<14>(r_0280);
  macs |= mac_next;
  // 0x0288  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 8)
  const V r_0288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0288);
  mac_next = Mac<15>(r_0288);
  macs |= mac_next;
  // 0x0290  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 9)
  const V r_0290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0290);
  mac_next = Mac<15>(r_0290);
  macs |= mac_next;
  // 0x0298  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 10)
  const V r_0298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0298);
  mac_next = Mac<15>(r_0298);
  macs |= mac_next;
  // 0x02A0  MAXx.xyz vf29, vf29, vf00x | NOP  (t0 + 11)
  vf29 = Blend<14>(vf29, Max(vf29, Broadcast<0>(Vf00())));
  // 0x02A8  MADDw.xyzw vf31, vf04, vf05w | NOP  (t0 + 12)
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf31 = Blend<15>(vf31, r_02A8);
  mac_next = Mac<15>(r_02A8);
  macs |= mac_next;
  // 0x02B0  NOP | NOP  (t0 + 13)
  // 0x02B8  NOP | NOP  (t0 + 14)
  // 0x02C0  MULAx.xyz ACC, vf18, vf29x | NOP  (t0 + 15)
  const V r_02C0 = Mul(Clamp(vf18), Broadcast<0>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C0);
  mac_next = Mac<14>(r_02C0);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 16, (vu.q_pending ? vu.q_due : 0)});
  // 0x02C8  MADDAy.xyz ACC, vf19, vf29y | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_02C8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_02C8 = Madd(acc, Clamp(vf19), Broadcast<1>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C8);
  mac_next = Mac<14>(r_02C8);
  macs |= mac_next;
  // 0x02D0  MADDAz.xyz ACC, vf20, vf29z | NOP  (t1 + 1)
  const V r_02D0 = Madd(acc, Clamp(vf20), Broadcast<2>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02D0);
  mac_next = Mac<14>(r_02D0);
  macs |= mac_next;
  // 0x02D8  MADDw.xyz vf29, vf21, vf00w | NOP  (t1 + 2)
  const V r_02D8 = Madd(acc, Clamp(vf21), Broadcast<3>(Vf00()));
  vf29 = Blend<14>(vf29, r_02D8);
  mac_next = Mac<14>(r_02D8);
  macs |= mac_next;
  // 0x02E0  NOP | NOP  (t1 + 3)
  // 0x02E8  NOP | NOP  (t1 + 4)
  // 0x02F0  NOP | NOP  (t1 + 5)
  // 0x02F8  MUL.xyzw vf30, vf29, vf13 | NOP  (t1 + 6)
  const V r_02F8 = Mul(Clamp(vf29), Clamp(vf13));
  vf30 = Blend<15>(vf30, r_02F8);
  mac_next = Mac<15>(r_02F8);
  macs |= mac_next;
  // 0x0300  MULq.xyz vf31, vf31, Q | NOP  (t1 + 7)
  q = qn_02C8;
  const V r_0300 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0300);
  mac_next = Mac<14>(r_0300);
  macs |= mac_next;
  // 0x0308  NOP | NOP  (t1 + 8)
  // 0x0310  NOP | NOP  (t1 + 9)
  // 0x0318  NOP | NOP  (t1 + 10)
  // 0x0320  MINIx.xyzw vf30, vf30, vf10x | NOP  (t1 + 11)
  vf30 = Blend<15>(vf30, Mini(vf30, Broadcast<0>(vf10)));
  // 0x0328  NOP | NOP  (t1 + 12)
  // 0x0330  NOP | NOP  (t1 + 13)
  // 0x0338  NOP | NOP  (t1 + 14)
  // 0x0340  FTOI0.xyzw vf07, vf30 | NOP  (t1 + 15)
  vf7 = Blend<15>(vf7, Ftoi<0>(vf30));
  // 0x0348  NOP | NOP  (t1 + 16)
  // 0x0350  NOP | NOP  (t1 + 17)
  // 0x0358  NOP | NOP  (t1 + 18)
  // 0x0360  SUB.xyw vf30, vf08, vf31 | MR32.yzw vf11, vf11  (t1 + 19)
  const V lq_0360 = Rotate(vf11);
  [[maybe_unused]] const bool w_0360 = Changes<7>(vf11, lq_0360);
  const V r_0360 = Sub(Clamp(vf8), vf31);
  vf30 = Blend<13>(vf30, r_0360);
  mac_next = Mac<13>(r_0360);
  macs |= mac_next;
  const u32 m_0360 = mac_next;
  vf11 = Blend<7>(vf11, lq_0360);
  // 0x0368  SUB.xyw vf30, vf31, vf09 | NOP  (t1 + 20)
  const V r_0368 = Sub(vf31, Clamp(vf9));
  vf30 = Blend<13>(vf30, r_0368);
  mac_next = Mac<13>(r_0368);
  macs |= mac_next;
  const u32 m_0368 = mac_next;
  // 0x0370  MULq.xyzw vf06, vf06, Q | NOP  (t1 + 21)
  const V r_0370 = Mul(Clamp(vf6), Splat(q));
  vf6 = Blend<15>(vf6, r_0370);
  mac_next = Mac<15>(r_0370);
  macs |= mac_next;
  // 0x0378  FTOI4.xyzw vf05, vf31 | NOP  (t1 + 22)
  vf5 = Blend<15>(vf5, Ftoi<1>(vf31));
  // 0x0380  NOP | FMAND vi10, vi06  (t1 + 23)
  vi10 = (vi6 & (m_0360 & 0xFFFFu)) & 0xFFFFu;
  // 0x0388  NOP | FMAND vi10, vi10  (t1 + 24)
  vi10 = (vi10 & (m_0368 & 0xFFFFu)) & 0xFFFFu;
  // 0x0390  NOP | IBEQ vi10, vi06, 0x03C0  (t1 + 25)
  const bool b_0390 = vi10 == vi6;
  // 0x0398  NOP | NOP  (t1 + 26)
  if (b_0390) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_02C8;
    vu.q_due = t1 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[5][0] = t1 + 26;
    vu.ready[5][1] = t1 + 26;
    vu.ready[5][2] = t1 + 26;
    vu.ready[5][3] = t1 + 26;
    vu.ready[6][0] = t1 + 25;
    vu.ready[6][1] = t1 + 25;
    vu.ready[6][2] = t1 + 25;
    vu.ready[6][3] = t1 + 25;
    vu.ready[7][0] = t1 + 19;
    vu.ready[7][1] = t1 + 19;
    vu.ready[7][2] = t1 + 19;
    vu.ready[7][3] = t1 + 19;
    if (w_0360) vu.ready[11][1] = t1 + 23;
    if (w_0360) vu.ready[11][2] = t1 + 23;
    if (w_0360) vu.ready[11][3] = t1 + 23;
    vu.ready[29][0] = t1 + 6;
    vu.ready[29][1] = t1 + 6;
    vu.ready[29][2] = t1 + 6;
    vu.ready[30][0] = t1 + 24;
    vu.ready[30][1] = t1 + 24;
    vu.ready[30][2] = t1 + 15;
    vu.ready[30][3] = t1 + 24;
    vu.ready[31][0] = t1 + 11;
    vu.ready[31][1] = t1 + 11;
    vu.ready[31][2] = t1 + 11;
    vu.ready[31][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 16u) & 7;
    vu.cycle = t1 + 27;
    rs.pc = 0x03C0;
    rs.cycles = cycles + 42;
    return Vu1Program0Block03C0E0(vu, rs, limit);
  }
  // 0x03A0  NOP | MOVE.w vf11, vf00  (t1 + 27)
  const V lq_03A0 = Vf00();
  [[maybe_unused]] const bool w_03A0 = Changes<1>(vf11, lq_03A0);
  vf11 = Blend<1>(vf11, lq_03A0);
  // 0x03A8  NOP | NOP  (t1 + 28)
  // 0x03B0  NOP | NOP  (t1 + 29)
  // 0x03B8  NOP | NOP  (t1 + 30)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_02C8;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[5][0] = t1 + 26;
  vu.ready[5][1] = t1 + 26;
  vu.ready[5][2] = t1 + 26;
  vu.ready[5][3] = t1 + 26;
  vu.ready[6][0] = t1 + 25;
  vu.ready[6][1] = t1 + 25;
  vu.ready[6][2] = t1 + 25;
  vu.ready[6][3] = t1 + 25;
  vu.ready[7][0] = t1 + 19;
  vu.ready[7][1] = t1 + 19;
  vu.ready[7][2] = t1 + 19;
  vu.ready[7][3] = t1 + 19;
  if (w_0360) vu.ready[11][1] = t1 + 23;
  if (w_0360) vu.ready[11][2] = t1 + 23;
  if (w_03A0) vu.ready[11][3] = t1 + 31;
  vu.ready[29][0] = t1 + 6;
  vu.ready[29][1] = t1 + 6;
  vu.ready[29][2] = t1 + 6;
  vu.ready[30][0] = t1 + 24;
  vu.ready[30][1] = t1 + 24;
  vu.ready[30][2] = t1 + 15;
  vu.ready[30][3] = t1 + 24;
  vu.ready[31][0] = t1 + 11;
  vu.ready[31][1] = t1 + 11;
  vu.ready[31][2] = t1 + 11;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 16u) & 7;
  vu.cycle = t1 + 31;
  rs.pc = 0x03C0;
  rs.cycles = cycles + 46;
  return Vu1Program0Block03C0E0(vu, rs, limit);
}

// 0x0250: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 46.
void Vu1Program0Block0250Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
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
  V vf13 = Load(vu.regs.vf[13]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi6 = vu.regs.vi[6];
  u32 vi10 = vu.regs.vi[10];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0250  NOP | LQI.xyzw vf05, (vi01++)  (t0)
  const V lq_0250 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf5 = Blend<15>(vf5, lq_0250);
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0258;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0258  NOP | LQI.xyzw vf07, (vi01++)  (t0 + 1)
  const V lq_0258 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf7 = Blend<15>(vf7, lq_0258);
  // 0x0260  NOP | LQI.xyzw vf06, (vi01++)  (t0 + 2)
  const V lq_0260 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf6 = Blend<15>(vf6, lq_0260);
  // 0x0268  NOP | NOP  (t0 + 3)
  // 0x0270  MULAx.xyz ACC, vf15, vf07x | NOP  (t0 + 5)
  const V r_0270 = Mul(Clamp(vf15), Broadcast<0>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0270);
  // 0x0278  MADDAy.xyz ACC, vf16, vf07y | NOP  (t0 + 6)
  const V r_0278 = Madd(acc, Clamp(vf16), Broadcast<1>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0278);
  // 0x0280  MADDz.xyz vf29, vf17, vf07z | NOP  (t0 + 7)
  const V r_0280 = Madd(acc, Clamp(vf17), Broadcast<2>(Clamp(vf7)));
  vf29 = Blend<14>(vf29, r_0280);
  // 0x0288  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 8)
  const V r_0288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0288);
  // 0x0290  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 9)
  const V r_0290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0290);
  // 0x0298  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 10)
  const V r_0298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0298);
  // 0x02A0  MAXx.xyz vf29, vf29, vf00x | NOP  (t0 + 11)
  vf29 = Blend<14>(vf29, Max(vf29, Broadcast<0>(Vf00())));
  // 0x02A8  MADDw.xyzw vf31, vf04, vf05w | NOP  (t0 + 12)
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf31 = Blend<15>(vf31, r_02A8);
  // 0x02B0  NOP | NOP  (t0 + 13)
  // 0x02B8  NOP | NOP  (t0 + 14)
  // 0x02C0  MULAx.xyz ACC, vf18, vf29x | NOP  (t0 + 15)
  const V r_02C0 = Mul(Clamp(vf18), Broadcast<0>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C0);
  const u64 t1 = std::max({t0 + 16, (vu.q_pending ? vu.q_due : 0)});
  // 0x02C8  MADDAy.xyz ACC, vf19, vf29y | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_02C8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_02C8 = Madd(acc, Clamp(vf19), Broadcast<1>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C8);
  // 0x02D0  MADDAz.xyz ACC, vf20, vf29z | NOP  (t1 + 1)
  const V r_02D0 = Madd(acc, Clamp(vf20), Broadcast<2>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02D0);
  // 0x02D8  MADDw.xyz vf29, vf21, vf00w | NOP  (t1 + 2)
  const V r_02D8 = Madd(acc, Clamp(vf21), Broadcast<3>(Vf00()));
  vf29 = Blend<14>(vf29, r_02D8);
  // 0x02E0  NOP | NOP  (t1 + 3)
  // 0x02E8  NOP | NOP  (t1 + 4)
  // 0x02F0  NOP | NOP  (t1 + 5)
  // 0x02F8  MUL.xyzw vf30, vf29, vf13 | NOP  (t1 + 6)
  const V r_02F8 = Mul(Clamp(vf29), Clamp(vf13));
  vf30 = Blend<15>(vf30, r_02F8);
  // 0x0300  MULq.xyz vf31, vf31, Q | NOP  (t1 + 7)
  q = qn_02C8;
  const V r_0300 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0300);
  // 0x0308  NOP | NOP  (t1 + 8)
  // 0x0310  NOP | NOP  (t1 + 9)
  // 0x0318  NOP | NOP  (t1 + 10)
  // 0x0320  MINIx.xyzw vf30, vf30, vf10x | NOP  (t1 + 11)
  vf30 = Blend<15>(vf30, Mini(vf30, Broadcast<0>(vf10)));
  // 0x0328  NOP | NOP  (t1 + 12)
  // 0x0330  NOP | NOP  (t1 + 13)
  // 0x0338  NOP | NOP  (t1 + 14)
  // 0x0340  FTOI0.xyzw vf07, vf30 | NOP  (t1 + 15)
  vf7 = Blend<15>(vf7, Ftoi<0>(vf30));
  // 0x0348  NOP | NOP  (t1 + 16)
  // 0x0350  NOP | NOP  (t1 + 17)
  // 0x0358  NOP | NOP  (t1 + 18)
  // 0x0360  SUB.xyw vf30, vf08, vf31 | MR32.yzw vf11, vf11  (t1 + 19)
  const V lq_0360 = Rotate(vf11);
  [[maybe_unused]] const bool w_0360 = Changes<7>(vf11, lq_0360);
  const V r_0360 = Sub(Clamp(vf8), vf31);
  vf30 = Blend<13>(vf30, r_0360);
  mac_next = Mac<13>(r_0360);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_0360 = mac_next, o_0360 = macs;
  vf11 = Blend<7>(vf11, lq_0360);
  // 0x0368  SUB.xyw vf30, vf31, vf09 | NOP  (t1 + 20)
  const V r_0368 = Sub(vf31, Clamp(vf9));
  vf30 = Blend<13>(vf30, r_0368);
  mac_next = Mac<13>(r_0368);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_0368 = mac_next, o_0368 = macs;
  // 0x0370  MULq.xyzw vf06, vf06, Q | NOP  (t1 + 21)
  const V r_0370 = Mul(Clamp(vf6), Splat(q));
  vf6 = Blend<15>(vf6, r_0370);
  // 0x0378  FTOI4.xyzw vf05, vf31 | NOP  (t1 + 22)
  vf5 = Blend<15>(vf5, Ftoi<1>(vf31));
  // 0x0380  NOP | FMAND vi10, vi06  (t1 + 23)
  vi10 = (vi6 & (m_0360 & 0xFFFFu)) & 0xFFFFu;
  // 0x0388  NOP | FMAND vi10, vi10  (t1 + 24)
  vi10 = (vi10 & (m_0368 & 0xFFFFu)) & 0xFFFFu;
  // 0x0390  NOP | IBEQ vi10, vi06, 0x03C0  (t1 + 25)
  const bool b_0390 = vi10 == vi6;
  // 0x0398  NOP | NOP  (t1 + 26)
  if (b_0390) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_02C8;
    vu.q_due = t1 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[5][0] = t1 + 26;
    vu.ready[5][1] = t1 + 26;
    vu.ready[5][2] = t1 + 26;
    vu.ready[5][3] = t1 + 26;
    vu.ready[6][0] = t1 + 25;
    vu.ready[6][1] = t1 + 25;
    vu.ready[6][2] = t1 + 25;
    vu.ready[6][3] = t1 + 25;
    vu.ready[7][0] = t1 + 19;
    vu.ready[7][1] = t1 + 19;
    vu.ready[7][2] = t1 + 19;
    vu.ready[7][3] = t1 + 19;
    if (w_0360) vu.ready[11][1] = t1 + 23;
    if (w_0360) vu.ready[11][2] = t1 + 23;
    if (w_0360) vu.ready[11][3] = t1 + 23;
    vu.ready[29][0] = t1 + 6;
    vu.ready[29][1] = t1 + 6;
    vu.ready[29][2] = t1 + 6;
    vu.ready[30][0] = t1 + 24;
    vu.ready[30][1] = t1 + 24;
    vu.ready[30][2] = t1 + 15;
    vu.ready[30][3] = t1 + 24;
    vu.ready[31][0] = t1 + 11;
    vu.ready[31][1] = t1 + 11;
    vu.ready[31][2] = t1 + 11;
    vu.ready[31][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t1 + 27;
    rs.pc = 0x03C0;
    rs.cycles = cycles + 42;
    return Vu1Program0Block03C0FastE0(vu, rs, limit);
  }
  // 0x03A0  NOP | MOVE.w vf11, vf00  (t1 + 27)
  const V lq_03A0 = Vf00();
  [[maybe_unused]] const bool w_03A0 = Changes<1>(vf11, lq_03A0);
  vf11 = Blend<1>(vf11, lq_03A0);
  // 0x03A8  NOP | NOP  (t1 + 28)
  // 0x03B0  NOP | NOP  (t1 + 29)
  // 0x03B8  NOP | NOP  (t1 + 30)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_02C8;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[5][0] = t1 + 26;
  vu.ready[5][1] = t1 + 26;
  vu.ready[5][2] = t1 + 26;
  vu.ready[5][3] = t1 + 26;
  vu.ready[6][0] = t1 + 25;
  vu.ready[6][1] = t1 + 25;
  vu.ready[6][2] = t1 + 25;
  vu.ready[6][3] = t1 + 25;
  vu.ready[7][0] = t1 + 19;
  vu.ready[7][1] = t1 + 19;
  vu.ready[7][2] = t1 + 19;
  vu.ready[7][3] = t1 + 19;
  if (w_0360) vu.ready[11][1] = t1 + 23;
  if (w_0360) vu.ready[11][2] = t1 + 23;
  if (w_03A0) vu.ready[11][3] = t1 + 31;
  vu.ready[29][0] = t1 + 6;
  vu.ready[29][1] = t1 + 6;
  vu.ready[29][2] = t1 + 6;
  vu.ready[30][0] = t1 + 24;
  vu.ready[30][1] = t1 + 24;
  vu.ready[30][2] = t1 + 15;
  vu.ready[30][3] = t1 + 24;
  vu.ready[31][0] = t1 + 11;
  vu.ready[31][1] = t1 + 11;
  vu.ready[31][2] = t1 + 11;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t1 + 31;
  rs.pc = 0x03C0;
  rs.cycles = cycles + 46;
  return Vu1Program0Block03C0FastE0(vu, rs, limit);
}

// 0x0250: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, its MAC and status work kept (the program reads them); cost 46.
void Vu1Program0Block0250FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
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
  V vf13 = Load(vu.regs.vf[13]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi6 = vu.regs.vi[6];
  u32 vi10 = vu.regs.vi[10];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0250  NOP | LQI.xyzw vf05, (vi01++)  (t0)
  const V lq_0250 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf5 = Blend<15>(vf5, lq_0250);
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0258;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0258  NOP | LQI.xyzw vf07, (vi01++)  (t0 + 1)
  const V lq_0258 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf7 = Blend<15>(vf7, lq_0258);
  // 0x0260  NOP | LQI.xyzw vf06, (vi01++)  (t0 + 2)
  const V lq_0260 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf6 = Blend<15>(vf6, lq_0260);
  // 0x0268  NOP | NOP  (t0 + 3)
  // 0x0270  MULAx.xyz ACC, vf15, vf07x | NOP  (t0 + 5)
  const V r_0270 = Mul(Clamp(vf15), Broadcast<0>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0270);
  // 0x0278  MADDAy.xyz ACC, vf16, vf07y | NOP  (t0 + 6)
  const V r_0278 = Madd(acc, Clamp(vf16), Broadcast<1>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0278);
  // 0x0280  MADDz.xyz vf29, vf17, vf07z | NOP  (t0 + 7)
  const V r_0280 = Madd(acc, Clamp(vf17), Broadcast<2>(Clamp(vf7)));
  vf29 = Blend<14>(vf29, r_0280);
  // 0x0288  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 8)
  const V r_0288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0288);
  // 0x0290  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 9)
  const V r_0290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0290);
  // 0x0298  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 10)
  const V r_0298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0298);
  // 0x02A0  MAXx.xyz vf29, vf29, vf00x | NOP  (t0 + 11)
  vf29 = Blend<14>(vf29, Max(vf29, Broadcast<0>(Vf00())));
  // 0x02A8  MADDw.xyzw vf31, vf04, vf05w | NOP  (t0 + 12)
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf31 = Blend<15>(vf31, r_02A8);
  // 0x02B0  NOP | NOP  (t0 + 13)
  // 0x02B8  NOP | NOP  (t0 + 14)
  // 0x02C0  MULAx.xyz ACC, vf18, vf29x | NOP  (t0 + 15)
  const V r_02C0 = Mul(Clamp(vf18), Broadcast<0>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C0);
  const u64 t1 = std::max({t0 + 16, (vu.q_pending ? vu.q_due : 0)});
  // 0x02C8  MADDAy.xyz ACC, vf19, vf29y | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_02C8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_02C8 = Madd(acc, Clamp(vf19), Broadcast<1>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C8);
  // 0x02D0  MADDAz.xyz ACC, vf20, vf29z | NOP  (t1 + 1)
  const V r_02D0 = Madd(acc, Clamp(vf20), Broadcast<2>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02D0);
  // 0x02D8  MADDw.xyz vf29, vf21, vf00w | NOP  (t1 + 2)
  const V r_02D8 = Madd(acc, Clamp(vf21), Broadcast<3>(Vf00()));
  vf29 = Blend<14>(vf29, r_02D8);
  // 0x02E0  NOP | NOP  (t1 + 3)
  // 0x02E8  NOP | NOP  (t1 + 4)
  // 0x02F0  NOP | NOP  (t1 + 5)
  // 0x02F8  MUL.xyzw vf30, vf29, vf13 | NOP  (t1 + 6)
  const V r_02F8 = Mul(Clamp(vf29), Clamp(vf13));
  vf30 = Blend<15>(vf30, r_02F8);
  // 0x0300  MULq.xyz vf31, vf31, Q | NOP  (t1 + 7)
  q = qn_02C8;
  const V r_0300 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0300);
  // 0x0308  NOP | NOP  (t1 + 8)
  // 0x0310  NOP | NOP  (t1 + 9)
  // 0x0318  NOP | NOP  (t1 + 10)
  // 0x0320  MINIx.xyzw vf30, vf30, vf10x | NOP  (t1 + 11)
  vf30 = Blend<15>(vf30, Mini(vf30, Broadcast<0>(vf10)));
  // 0x0328  NOP | NOP  (t1 + 12)
  // 0x0330  NOP | NOP  (t1 + 13)
  // 0x0338  NOP | NOP  (t1 + 14)
  // 0x0340  FTOI0.xyzw vf07, vf30 | NOP  (t1 + 15)
  vf7 = Blend<15>(vf7, Ftoi<0>(vf30));
  // 0x0348  NOP | NOP  (t1 + 16)
  // 0x0350  NOP | NOP  (t1 + 17)
  // 0x0358  NOP | NOP  (t1 + 18)
  // 0x0360  SUB.xyw vf30, vf08, vf31 | MR32.yzw vf11, vf11  (t1 + 19)
  const V lq_0360 = Rotate(vf11);
  [[maybe_unused]] const bool w_0360 = Changes<7>(vf11, lq_0360);
  const V r_0360 = Sub(Clamp(vf8), vf31);
  vf30 = Blend<13>(vf30, r_0360);
  mac_next = Mac<13>(r_0360);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_0360 = mac_next, o_0360 = macs;
  vf11 = Blend<7>(vf11, lq_0360);
  // 0x0368  SUB.xyw vf30, vf31, vf09 | NOP  (t1 + 20)
  const V r_0368 = Sub(vf31, Clamp(vf9));
  vf30 = Blend<13>(vf30, r_0368);
  mac_next = Mac<13>(r_0368);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_0368 = mac_next, o_0368 = macs;
  // 0x0370  MULq.xyzw vf06, vf06, Q | NOP  (t1 + 21)
  const V r_0370 = Mul(Clamp(vf6), Splat(q));
  vf6 = Blend<15>(vf6, r_0370);
  // 0x0378  FTOI4.xyzw vf05, vf31 | NOP  (t1 + 22)
  vf5 = Blend<15>(vf5, Ftoi<1>(vf31));
  // 0x0380  NOP | FMAND vi10, vi06  (t1 + 23)
  vi10 = (vi6 & (m_0360 & 0xFFFFu)) & 0xFFFFu;
  // 0x0388  NOP | FMAND vi10, vi10  (t1 + 24)
  vi10 = (vi10 & (m_0368 & 0xFFFFu)) & 0xFFFFu;
  // 0x0390  NOP | IBEQ vi10, vi06, 0x03C0  (t1 + 25)
  const bool b_0390 = vi10 == vi6;
  // 0x0398  NOP | NOP  (t1 + 26)
  if (b_0390) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_02C8;
    vu.q_due = t1 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[5][0] = t1 + 26;
    vu.ready[5][1] = t1 + 26;
    vu.ready[5][2] = t1 + 26;
    vu.ready[5][3] = t1 + 26;
    vu.ready[6][0] = t1 + 25;
    vu.ready[6][1] = t1 + 25;
    vu.ready[6][2] = t1 + 25;
    vu.ready[6][3] = t1 + 25;
    vu.ready[7][0] = t1 + 19;
    vu.ready[7][1] = t1 + 19;
    vu.ready[7][2] = t1 + 19;
    vu.ready[7][3] = t1 + 19;
    if (w_0360) vu.ready[11][1] = t1 + 23;
    if (w_0360) vu.ready[11][2] = t1 + 23;
    if (w_0360) vu.ready[11][3] = t1 + 23;
    vu.ready[29][0] = t1 + 6;
    vu.ready[29][1] = t1 + 6;
    vu.ready[29][2] = t1 + 6;
    vu.ready[30][0] = t1 + 24;
    vu.ready[30][1] = t1 + 24;
    vu.ready[30][2] = t1 + 15;
    vu.ready[30][3] = t1 + 24;
    vu.ready[31][0] = t1 + 11;
    vu.ready[31][1] = t1 + 11;
    vu.ready[31][2] = t1 + 11;
    vu.ready[31][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t1 + 27;
    rs.pc = 0x03C0;
    rs.cycles = cycles + 42;
    return Vu1Program0Block03C0FastE0(vu, rs, limit);
  }
  // 0x03A0  NOP | MOVE.w vf11, vf00  (t1 + 27)
  const V lq_03A0 = Vf00();
  [[maybe_unused]] const bool w_03A0 = Changes<1>(vf11, lq_03A0);
  vf11 = Blend<1>(vf11, lq_03A0);
  // 0x03A8  NOP | NOP  (t1 + 28)
  // 0x03B0  NOP | NOP  (t1 + 29)
  // 0x03B8  NOP | NOP  (t1 + 30)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_02C8;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[5][0] = t1 + 26;
  vu.ready[5][1] = t1 + 26;
  vu.ready[5][2] = t1 + 26;
  vu.ready[5][3] = t1 + 26;
  vu.ready[6][0] = t1 + 25;
  vu.ready[6][1] = t1 + 25;
  vu.ready[6][2] = t1 + 25;
  vu.ready[6][3] = t1 + 25;
  vu.ready[7][0] = t1 + 19;
  vu.ready[7][1] = t1 + 19;
  vu.ready[7][2] = t1 + 19;
  vu.ready[7][3] = t1 + 19;
  if (w_0360) vu.ready[11][1] = t1 + 23;
  if (w_0360) vu.ready[11][2] = t1 + 23;
  if (w_03A0) vu.ready[11][3] = t1 + 31;
  vu.ready[29][0] = t1 + 6;
  vu.ready[29][1] = t1 + 6;
  vu.ready[29][2] = t1 + 6;
  vu.ready[30][0] = t1 + 24;
  vu.ready[30][1] = t1 + 24;
  vu.ready[30][2] = t1 + 15;
  vu.ready[30][3] = t1 + 24;
  vu.ready[31][0] = t1 + 11;
  vu.ready[31][1] = t1 + 11;
  vu.ready[31][2] = t1 + 11;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t1 + 31;
  rs.pc = 0x03C0;
  rs.cycles = cycles + 46;
  return Vu1Program0Block03C0FastE0(vu, rs, limit);
}

// 0x0250: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 46.
void Vu1Program0Block0250Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 46 > limit) return;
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
  V vf13 = Load(vu.regs.vf[13]);
  V vf15 = Load(vu.regs.vf[15]);
  V vf16 = Load(vu.regs.vf[16]);
  V vf17 = Load(vu.regs.vf[17]);
  V vf18 = Load(vu.regs.vf[18]);
  V vf19 = Load(vu.regs.vf[19]);
  V vf20 = Load(vu.regs.vf[20]);
  V vf21 = Load(vu.regs.vf[21]);
  V vf29 = Load(vu.regs.vf[29]);
  V vf30 = Load(vu.regs.vf[30]);
  V vf31 = Load(vu.regs.vf[31]);
  V acc = Load(vu.regs.acc);
  u32 vi1 = vu.regs.vi[1];
  u32 vi6 = vu.regs.vi[6];
  u32 vi10 = vu.regs.vi[10];
  [[maybe_unused]] u32 q = vu.regs.vi[lifted::kVuQ];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x0250  NOP | LQI.xyzw vf05, (vi01++)  (t0)
  const V lq_0250 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf5 = Blend<15>(vf5, lq_0250);
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0258;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.ready[5][0] = t0 + 4;
    vu.ready[5][1] = t0 + 4;
    vu.ready[5][2] = t0 + 4;
    vu.ready[5][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0258  NOP | LQI.xyzw vf07, (vi01++)  (t0 + 1)
  const V lq_0258 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf7 = Blend<15>(vf7, lq_0258);
  // 0x0260  NOP | LQI.xyzw vf06, (vi01++)  (t0 + 2)
  const V lq_0260 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf6 = Blend<15>(vf6, lq_0260);
  // 0x0268  NOP | NOP  (t0 + 3)
  // 0x0270  MULAx.xyz ACC, vf15, vf07x | NOP  (t0 + 5)
  const V r_0270 = Mul(Clamp(vf15), Broadcast<0>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0270);
  mac_next = Mac<14>(r_0270);
  macs |= mac_next;
  // 0x0278  MADDAy.xyz ACC, vf16, vf07y | NOP  (t0 + 6)
  const V r_0278 = Madd(acc, Clamp(vf16), Broadcast<1>(Clamp(vf7)));
  acc = Blend<14>(acc, r_0278);
  mac_next = Mac<14>(r_0278);
  macs |= mac_next;
  // 0x0280  MADDz.xyz vf29, vf17, vf07z | NOP  (t0 + 7)
  const V r_0280 = Madd(acc, Clamp(vf17), Broadcast<2>(Clamp(vf7)));
  vf29 = Blend<14>(vf29, r_0280);
  mac_next = Mac<14>(r_0280);
  macs |= mac_next;
  // 0x0288  MULAx.xyzw ACC, vf01, vf05x | NOP  (t0 + 8)
  const V r_0288 = Mul(Clamp(vf1), Broadcast<0>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0288);
  mac_next = Mac<15>(r_0288);
  macs |= mac_next;
  // 0x0290  MADDAy.xyzw ACC, vf02, vf05y | NOP  (t0 + 9)
  const V r_0290 = Madd(acc, Clamp(vf2), Broadcast<1>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0290);
  mac_next = Mac<15>(r_0290);
  macs |= mac_next;
  // 0x0298  MADDAz.xyzw ACC, vf03, vf05z | NOP  (t0 + 10)
  const V r_0298 = Madd(acc, Clamp(vf3), Broadcast<2>(Clamp(vf5)));
  acc = Blend<15>(acc, r_0298);
  mac_next = Mac<15>(r_0298);
  macs |= mac_next;
  // 0x02A0  MAXx.xyz vf29, vf29, vf00x | NOP  (t0 + 11)
  vf29 = Blend<14>(vf29, Max(vf29, Broadcast<0>(Vf00())));
  // 0x02A8  MADDw.xyzw vf31, vf04, vf05w | NOP  (t0 + 12)
  const V r_02A8 = Madd(acc, Clamp(vf4), Broadcast<3>(Clamp(vf5)));
  vf31 = Blend<15>(vf31, r_02A8);
  mac_next = Mac<15>(r_02A8);
  macs |= mac_next;
  // 0x02B0  NOP | NOP  (t0 + 13)
  // 0x02B8  NOP | NOP  (t0 + 14)
  // 0x02C0  MULAx.xyz ACC, vf18, vf29x | NOP  (t0 + 15)
  const V r_02C0 = Mul(Clamp(vf18), Broadcast<0>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C0);
  mac_next = Mac<14>(r_02C0);
  macs |= mac_next;
  const u64 t1 = std::max({t0 + 16, (vu.q_pending ? vu.q_due : 0)});
  // 0x02C8  MADDAy.xyz ACC, vf19, vf29y | DIV Q, vf00w, vf31w  (t1)
  LandQp(vu, t1);
  q = vu.regs.vi[lifted::kVuQ];
  const u32 qn_02C8 = Divide(0x3F800000u, LaneOf(vf31, 3));
  const V r_02C8 = Madd(acc, Clamp(vf19), Broadcast<1>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02C8);
  mac_next = Mac<14>(r_02C8);
  macs |= mac_next;
  // 0x02D0  MADDAz.xyz ACC, vf20, vf29z | NOP  (t1 + 1)
  const V r_02D0 = Madd(acc, Clamp(vf20), Broadcast<2>(Clamp(vf29)));
  acc = Blend<14>(acc, r_02D0);
  mac_next = Mac<14>(r_02D0);
  macs |= mac_next;
  // 0x02D8  MADDw.xyz vf29, vf21, vf00w | NOP  (t1 + 2)
  const V r_02D8 = Madd(acc, Clamp(vf21), Broadcast<3>(Vf00()));
  vf29 = Blend<14>(vf29, r_02D8);
  mac_next = Mac<14>(r_02D8);
  macs |= mac_next;
  // 0x02E0  NOP | NOP  (t1 + 3)
  // 0x02E8  NOP | NOP  (t1 + 4)
  // 0x02F0  NOP | NOP  (t1 + 5)
  // 0x02F8  MUL.xyzw vf30, vf29, vf13 | NOP  (t1 + 6)
  const V r_02F8 = Mul(Clamp(vf29), Clamp(vf13));
  vf30 = Blend<15>(vf30, r_02F8);
  mac_next = Mac<15>(r_02F8);
  macs |= mac_next;
  // 0x0300  MULq.xyz vf31, vf31, Q | NOP  (t1 + 7)
  q = qn_02C8;
  const V r_0300 = Mul(vf31, Splat(q));
  vf31 = Blend<14>(vf31, r_0300);
  mac_next = Mac<14>(r_0300);
  macs |= mac_next;
  // 0x0308  NOP | NOP  (t1 + 8)
  // 0x0310  NOP | NOP  (t1 + 9)
  // 0x0318  NOP | NOP  (t1 + 10)
  // 0x0320  MINIx.xyzw vf30, vf30, vf10x | NOP  (t1 + 11)
  vf30 = Blend<15>(vf30, Mini(vf30, Broadcast<0>(vf10)));
  // 0x0328  NOP | NOP  (t1 + 12)
  // 0x0330  NOP | NOP  (t1 + 13)
  // 0x0338  NOP | NOP  (t1 + 14)
  // 0x0340  FTOI0.xyzw vf07, vf30 | NOP  (t1 + 15)
  vf7 = Blend<15>(vf7, Ftoi<0>(vf30));
  // 0x0348  NOP | NOP  (t1 + 16)
  // 0x0350  NOP | NOP  (t1 + 17)
  // 0x0358  NOP | NOP  (t1 + 18)
  // 0x0360  SUB.xyw vf30, vf08, vf31 | MR32.yzw vf11, vf11  (t1 + 19)
  const V lq_0360 = Rotate(vf11);
  [[maybe_unused]] const bool w_0360 = Changes<7>(vf11, lq_0360);
  const V r_0360 = Sub(Clamp(vf8), vf31);
  vf30 = Blend<13>(vf30, r_0360);
  mac_next = Mac<13>(r_0360);
  macs |= mac_next;
  const u32 m_0360 = mac_next;
  vf11 = Blend<7>(vf11, lq_0360);
  // 0x0368  SUB.xyw vf30, vf31, vf09 | NOP  (t1 + 20)
  const V r_0368 = Sub(vf31, Clamp(vf9));
  vf30 = Blend<13>(vf30, r_0368);
  mac_next = Mac<13>(r_0368);
  macs |= mac_next;
  const u32 m_0368 = mac_next;
  // 0x0370  MULq.xyzw vf06, vf06, Q | NOP  (t1 + 21)
  const V r_0370 = Mul(Clamp(vf6), Splat(q));
  vf6 = Blend<15>(vf6, r_0370);
  mac_next = Mac<15>(r_0370);
  macs |= mac_next;
  // 0x0378  FTOI4.xyzw vf05, vf31 | NOP  (t1 + 22)
  vf5 = Blend<15>(vf5, Ftoi<1>(vf31));
  // 0x0380  NOP | FMAND vi10, vi06  (t1 + 23)
  vi10 = (vi6 & (m_0360 & 0xFFFFu)) & 0xFFFFu;
  // 0x0388  NOP | FMAND vi10, vi10  (t1 + 24)
  vi10 = (vi10 & (m_0368 & 0xFFFFu)) & 0xFFFFu;
  // 0x0390  NOP | IBEQ vi10, vi06, 0x03C0  (t1 + 25)
  const bool b_0390 = vi10 == vi6;
  // 0x0398  NOP | NOP  (t1 + 26)
  if (b_0390) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[6], vf6);
    Store(vu.regs.vf[7], vf7);
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[29], vf29);
    Store(vu.regs.vf[30], vf30);
    Store(vu.regs.vf[31], vf31);
    Store(vu.regs.acc, acc);
    vu.regs.vi[1] = vi1;
    vu.regs.vi[10] = vi10;
    vu.regs.vi[0] = 0;
    vu.q_next = qn_02C8;
    vu.q_due = t1 + 7;
    vu.regs.vi[lifted::kVuQ] = q;
    vu.next_landing = NextLanding(vu);
    vu.ready[5][0] = t1 + 26;
    vu.ready[5][1] = t1 + 26;
    vu.ready[5][2] = t1 + 26;
    vu.ready[5][3] = t1 + 26;
    vu.ready[6][0] = t1 + 25;
    vu.ready[6][1] = t1 + 25;
    vu.ready[6][2] = t1 + 25;
    vu.ready[6][3] = t1 + 25;
    vu.ready[7][0] = t1 + 19;
    vu.ready[7][1] = t1 + 19;
    vu.ready[7][2] = t1 + 19;
    vu.ready[7][3] = t1 + 19;
    if (w_0360) vu.ready[11][1] = t1 + 23;
    if (w_0360) vu.ready[11][2] = t1 + 23;
    if (w_0360) vu.ready[11][3] = t1 + 23;
    vu.ready[29][0] = t1 + 6;
    vu.ready[29][1] = t1 + 6;
    vu.ready[29][2] = t1 + 6;
    vu.ready[30][0] = t1 + 24;
    vu.ready[30][1] = t1 + 24;
    vu.ready[30][2] = t1 + 15;
    vu.ready[30][3] = t1 + 24;
    vu.ready[31][0] = t1 + 11;
    vu.ready[31][1] = t1 + 11;
    vu.ready[31][2] = t1 + 11;
    vu.ready[31][3] = t0 + 16;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 16u) & 7;
    vu.cycle = t1 + 27;
    rs.pc = 0x03C0;
    rs.cycles = cycles + 42;
    return Vu1Program0Block03C0E0(vu, rs, limit);
  }
  // 0x03A0  NOP | MOVE.w vf11, vf00  (t1 + 27)
  const V lq_03A0 = Vf00();
  [[maybe_unused]] const bool w_03A0 = Changes<1>(vf11, lq_03A0);
  vf11 = Blend<1>(vf11, lq_03A0);
  // 0x03A8  NOP | NOP  (t1 + 28)
  // 0x03B0  NOP | NOP  (t1 + 29)
  // 0x03B8  NOP | NOP  (t1 + 30)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[6], vf6);
  Store(vu.regs.vf[7], vf7);
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[29], vf29);
  Store(vu.regs.vf[30], vf30);
  Store(vu.regs.vf[31], vf31);
  Store(vu.regs.acc, acc);
  vu.regs.vi[1] = vi1;
  vu.regs.vi[10] = vi10;
  vu.regs.vi[0] = 0;
  vu.q_next = qn_02C8;
  vu.q_due = t1 + 7;
  vu.regs.vi[lifted::kVuQ] = q;
  vu.next_landing = NextLanding(vu);
  vu.ready[5][0] = t1 + 26;
  vu.ready[5][1] = t1 + 26;
  vu.ready[5][2] = t1 + 26;
  vu.ready[5][3] = t1 + 26;
  vu.ready[6][0] = t1 + 25;
  vu.ready[6][1] = t1 + 25;
  vu.ready[6][2] = t1 + 25;
  vu.ready[6][3] = t1 + 25;
  vu.ready[7][0] = t1 + 19;
  vu.ready[7][1] = t1 + 19;
  vu.ready[7][2] = t1 + 19;
  vu.ready[7][3] = t1 + 19;
  if (w_0360) vu.ready[11][1] = t1 + 23;
  if (w_0360) vu.ready[11][2] = t1 + 23;
  if (w_03A0) vu.ready[11][3] = t1 + 31;
  vu.ready[29][0] = t1 + 6;
  vu.ready[29][1] = t1 + 6;
  vu.ready[29][2] = t1 + 6;
  vu.ready[30][0] = t1 + 24;
  vu.ready[30][1] = t1 + 24;
  vu.ready[30][2] = t1 + 15;
  vu.ready[30][3] = t1 + 24;
  vu.ready[31][0] = t1 + 11;
  vu.ready[31][1] = t1 + 11;
  vu.ready[31][2] = t1 + 11;
  vu.ready[31][3] = t0 + 16;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 16u) & 7;
  vu.cycle = t1 + 31;
  rs.pc = 0x03C0;
  rs.cycles = cycles + 46;
  return Vu1Program0Block03C0E0(vu, rs, limit);
}

// 0x03C0: the block's plain copy; cost 9.
// Reads unclamped, as FMAC results of every path into it: VF12.
void Vu1Program0Block03C0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  const u64 t1 = std::max({t0, vu.ready[11][1], vu.ready[11][2], vu.ready[11][3], vu.ready[12][1], vu.ready[12][2], vu.ready[12][3]});
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t1)
  const V r_03C0 = Sub(Clamp(vf11), vf12);
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t1 + 1)
  // 0x03D0  NOP | NOP  (t1 + 2)
  // 0x03D8  NOP | NOP  (t1 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t1 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t1 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t1 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 1u) & 7;
    vu.cycle = t1 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408E0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t1 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  mac_next = Mac<1>(r_03F8);
  macs |= mac_next;
  // 0x0400  NOP | NOP  (t1 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t1 + 11;
  vu.ready[31][1] = t1 + 4;
  vu.ready[31][2] = t1 + 4;
  vu.ready[31][3] = t1 + 4;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t1 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408E0(vu, rs, limit);
}

// 0x03C0: its entry copy, for the tail calls of translated predecessors; cost 9.
void Vu1Program0Block03C0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t0)
  const V r_03C0 = Sub(Clamp(vf11), Clamp(vf12));
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t0 + 1)
  // 0x03D0  NOP | NOP  (t0 + 2)
  // 0x03D8  NOP | NOP  (t0 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t0 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t0 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t0 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 1u) & 7;
    vu.cycle = t0 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408E0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t0 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  mac_next = Mac<1>(r_03F8);
  macs |= mac_next;
  // 0x0400  NOP | NOP  (t0 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t0 + 11;
  vu.ready[31][1] = t0 + 4;
  vu.ready[31][2] = t0 + 4;
  vu.ready[31][3] = t0 + 4;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t0 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408E0(vu, rs, limit);
}

// 0x03C0: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 9.
// Reads unclamped, as FMAC results of every path into it: VF12.
void Vu1Program0Block03C0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  const u64 t1 = std::max({t0, vu.ready[11][1], vu.ready[11][2], vu.ready[11][3], vu.ready[12][1], vu.ready[12][2], vu.ready[12][3]});
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t1)
  const V r_03C0 = Sub(Clamp(vf11), vf12);
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t1 + 1)
  // 0x03D0  NOP | NOP  (t1 + 2)
  // 0x03D8  NOP | NOP  (t1 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t1 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t1 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t1 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t1 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408FastE0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t1 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  // 0x0400  NOP | NOP  (t1 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t1 + 11;
  vu.ready[31][1] = t1 + 4;
  vu.ready[31][2] = t1 + 4;
  vu.ready[31][3] = t1 + 4;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t1 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408FastE0(vu, rs, limit);
}

// 0x03C0: the Fast form of its entry copy, for the tail calls of translated predecessors, its MAC and status work kept (the program reads them); cost 9.
void Vu1Program0Block03C0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t0)
  const V r_03C0 = Sub(Clamp(vf11), Clamp(vf12));
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t0 + 1)
  // 0x03D0  NOP | NOP  (t0 + 2)
  // 0x03D8  NOP | NOP  (t0 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t0 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t0 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t0 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t0 + 4;
    vu.ready[31][2] = t0 + 4;
    vu.ready[31][3] = t0 + 4;
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t0 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408FastE0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t0 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  // 0x0400  NOP | NOP  (t0 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t0 + 11;
  vu.ready[31][1] = t0 + 4;
  vu.ready[31][2] = t0 + 4;
  vu.ready[31][3] = t0 + 4;
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t0 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408FastE0(vu, rs, limit);
}

// 0x03C0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, its MAC and status work kept (the program reads them); cost 9.
void Vu1Program0Block03C0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  const u64 t1 = std::max({t0, vu.ready[11][1], vu.ready[11][2], vu.ready[11][3], vu.ready[12][1], vu.ready[12][2], vu.ready[12][3]});
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t1)
  const V r_03C0 = Sub(Clamp(vf11), Clamp(vf12));
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  [[maybe_unused]] const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t1 + 1)
  // 0x03D0  NOP | NOP  (t1 + 2)
  // 0x03D8  NOP | NOP  (t1 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t1 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t1 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t1 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.cycle = t1 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408FastE0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t1 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  // 0x0400  NOP | NOP  (t1 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t1 + 11;
  vu.ready[31][1] = t1 + 4;
  vu.ready[31][2] = t1 + 4;
  vu.ready[31][3] = t1 + 4;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.cycle = t1 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408FastE0(vu, rs, limit);
}

// 0x03C0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 9.
void Vu1Program0Block03C0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 9 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf10 = Load(vu.regs.vf[10]);
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
  V vf31 = Load(vu.regs.vf[31]);
  u32 vi7 = vu.regs.vi[7];
  u32 vi12 = vu.regs.vi[12];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  const u64 t1 = std::max({t0, vu.ready[11][1], vu.ready[11][2], vu.ready[11][3], vu.ready[12][1], vu.ready[12][2], vu.ready[12][3]});
  // 0x03C0  SUB.yzw vf31, vf11, vf12 | NOP  (t1)
  const V r_03C0 = Sub(Clamp(vf11), Clamp(vf12));
  vf31 = Blend<7>(vf31, r_03C0);
  mac_next = Mac<7>(r_03C0);
  macs |= mac_next;
  const u32 m_03C0 = mac_next, o_03C0 = macs;
  if (end_pending) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = 0x03C8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    Queue(vu, t1, MacUpdate(t1 + 4, m_03C0, StatusAfter(status0, o_03C0, m_03C0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x03C8  NOP | NOP  (t1 + 1)
  // 0x03D0  NOP | NOP  (t1 + 2)
  // 0x03D8  NOP | NOP  (t1 + 3)
  // 0x03E0  NOP | FMAND vi12, vi07  (t1 + 4)
  vi12 = (vi7 & (m_03C0 & 0xFFFFu)) & 0xFFFFu;
  // 0x03E8  NOP | IBEQ vi12, vi07, 0x0408  (t1 + 5)
  const bool b_03E8 = vi12 == vi7;
  // 0x03F0  NOP | NOP  (t1 + 6)
  if (b_03E8) {
    Store(vu.regs.vf[5], vf5);
    Store(vu.regs.vf[31], vf31);
    vu.regs.vi[12] = vi12;
    vu.regs.vi[0] = 0;
    vu.ready[31][1] = t1 + 4;
    vu.ready[31][2] = t1 + 4;
    vu.ready[31][3] = t1 + 4;
    DrainRing(vu);
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    LandMac(vu, mac_next, vu.status_next);
    vu.ring_head = (vu.ring_head + 1u) & 7;
    vu.cycle = t1 + 7;
    rs.pc = 0x0408;
    rs.cycles = cycles + 7;
    return Vu1Program0Block0408E0(vu, rs, limit);
  }
  // 0x03F8  ADD.w vf05, vf05, vf10 | NOP  (t1 + 7)
  const V r_03F8 = Add(Clamp(vf5), Clamp(vf10));
  vf5 = Blend<1>(vf5, r_03F8);
  mac_next = Mac<1>(r_03F8);
  macs |= mac_next;
  // 0x0400  NOP | NOP  (t1 + 8)
  Store(vu.regs.vf[5], vf5);
  Store(vu.regs.vf[31], vf31);
  vu.regs.vi[12] = vi12;
  vu.regs.vi[0] = 0;
  vu.ready[5][3] = t1 + 11;
  vu.ready[31][1] = t1 + 4;
  vu.ready[31][2] = t1 + 4;
  vu.ready[31][3] = t1 + 4;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t1 + 9;
  rs.pc = 0x0408;
  rs.cycles = cycles + 9;
  return Vu1Program0Block0408E0(vu, rs, limit);
}

// 0x0408: the block's plain copy; cost 10.
void Vu1Program0Block0408(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 10 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  const u64 t1 = std::max({t0, vu.ready[6][0], vu.ready[6][1], vu.ready[6][2], vu.ready[6][3]});
  // 0x0408  NOP | SQI.xyzw vf06, (vi03++)  (t1)
  StoreQuad(data, (vi3 & 1023u), vf6);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x0410;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[7][0], vu.ready[7][1], vu.ready[7][2], vu.ready[7][3]});
  // 0x0410  NOP | SQI.xyzw vf07, (vi03++)  (t2)
  StoreQuad(data, (vi3 & 1023u), vf7);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const u64 t3 = std::max({t2 + 1, vu.ready[5][0], vu.ready[5][1], vu.ready[5][2], vu.ready[5][3]});
  // 0x0418  NOP | SQI.xyzw vf05, (vi03++)  (t3)
  StoreQuad(data, (vi3 & 1023u), vf5);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0420  NOP | ISUBIU vi04, vi04, 0x1  (t3 + 1)
  vi4 = (vi4 - 0x1u) & 0xFFFFu;
  // 0x0428  NOP | IBNE vi04, vi00, 0x0250  (t3 + 2)
  const bool b_0428 = vi4 != 0u;
  // 0x0430  NOP | NOP  (t3 + 3)
  if (b_0428) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t3 + 4;
    rs.pc = 0x0250;
    rs.cycles = cycles + 6;
    return Vu1Program0Block0250(vu, rs, limit);
  }
  // 0x0438  NOP | XGKICK vi02  (t3 + 4)
  vu.Kick(vi2);
  // 0x0440  NOP | NOP  (t3 + 5)
  // 0x0448  NOP | NOP  (t3 + 6)
  // 0x0450  NOP | NOP  (t3 + 7)
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[0] = 0;
  vu.cycle = t3 + 8;
  rs.pc = 0x0458;
  rs.cycles = cycles + 10;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x0408: its entry copy, for the tail calls of translated predecessors; cost 10.
void Vu1Program0Block0408E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 10 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  // 0x0408  NOP | SQI.xyzw vf06, (vi03++)  (t0)
  StoreQuad(data, (vi3 & 1023u), vf6);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0410;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0410  NOP | SQI.xyzw vf07, (vi03++)  (t0 + 1)
  StoreQuad(data, (vi3 & 1023u), vf7);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0418  NOP | SQI.xyzw vf05, (vi03++)  (t0 + 2)
  StoreQuad(data, (vi3 & 1023u), vf5);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0420  NOP | ISUBIU vi04, vi04, 0x1  (t0 + 3)
  vi4 = (vi4 - 0x1u) & 0xFFFFu;
  // 0x0428  NOP | IBNE vi04, vi00, 0x0250  (t0 + 4)
  const bool b_0428 = vi4 != 0u;
  // 0x0430  NOP | NOP  (t0 + 5)
  if (b_0428) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 6;
    rs.pc = 0x0250;
    rs.cycles = cycles + 6;
    return Vu1Program0Block0250(vu, rs, limit);
  }
  // 0x0438  NOP | XGKICK vi02  (t0 + 6)
  vu.Kick(vi2);
  // 0x0440  NOP | NOP  (t0 + 7)
  // 0x0448  NOP | NOP  (t0 + 8)
  // 0x0450  NOP | NOP  (t0 + 9)
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 10;
  rs.pc = 0x0458;
  rs.cycles = cycles + 10;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x0408: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 10.
void Vu1Program0Block0408Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 10 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  const u64 t1 = std::max({t0, vu.ready[6][0], vu.ready[6][1], vu.ready[6][2], vu.ready[6][3]});
  // 0x0408  NOP | SQI.xyzw vf06, (vi03++)  (t1)
  StoreQuad(data, (vi3 & 1023u), vf6);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = 0x0410;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t1 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  const u64 t2 = std::max({t1 + 1, vu.ready[7][0], vu.ready[7][1], vu.ready[7][2], vu.ready[7][3]});
  // 0x0410  NOP | SQI.xyzw vf07, (vi03++)  (t2)
  StoreQuad(data, (vi3 & 1023u), vf7);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  const u64 t3 = std::max({t2 + 1, vu.ready[5][0], vu.ready[5][1], vu.ready[5][2], vu.ready[5][3]});
  // 0x0418  NOP | SQI.xyzw vf05, (vi03++)  (t3)
  StoreQuad(data, (vi3 & 1023u), vf5);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0420  NOP | ISUBIU vi04, vi04, 0x1  (t3 + 1)
  vi4 = (vi4 - 0x1u) & 0xFFFFu;
  // 0x0428  NOP | IBNE vi04, vi00, 0x0250  (t3 + 2)
  const bool b_0428 = vi4 != 0u;
  // 0x0430  NOP | NOP  (t3 + 3)
  if (b_0428) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    DrainRing(vu);
    vu.cycle = t3 + 4;
    rs.pc = 0x0250;
    rs.cycles = cycles + 6;
    return Vu1Program0Block0250Fast(vu, rs, limit);
  }
  // 0x0438  NOP | XGKICK vi02  (t3 + 4)
  vu.Kick(vi2);
  // 0x0440  NOP | NOP  (t3 + 5)
  // 0x0448  NOP | NOP  (t3 + 6)
  // 0x0450  NOP | NOP  (t3 + 7)
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[0] = 0;
  vu.cycle = t3 + 8;
  rs.pc = 0x0458;
  rs.cycles = cycles + 10;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x0408: the Fast form of its entry copy, for the tail calls of translated predecessors, its MAC and status work kept (the program reads them); cost 10.
void Vu1Program0Block0408FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 10 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf5 = Load(vu.regs.vf[5]);
  V vf6 = Load(vu.regs.vf[6]);
  V vf7 = Load(vu.regs.vf[7]);
  u32 vi2 = vu.regs.vi[2];
  u32 vi3 = vu.regs.vi[3];
  u32 vi4 = vu.regs.vi[4];
  // 0x0408  NOP | SQI.xyzw vf06, (vi03++)  (t0)
  StoreQuad(data, (vi3 & 1023u), vf6);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  if (end_pending) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0410;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0410  NOP | SQI.xyzw vf07, (vi03++)  (t0 + 1)
  StoreQuad(data, (vi3 & 1023u), vf7);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0418  NOP | SQI.xyzw vf05, (vi03++)  (t0 + 2)
  StoreQuad(data, (vi3 & 1023u), vf5);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x0420  NOP | ISUBIU vi04, vi04, 0x1  (t0 + 3)
  vi4 = (vi4 - 0x1u) & 0xFFFFu;
  // 0x0428  NOP | IBNE vi04, vi00, 0x0250  (t0 + 4)
  const bool b_0428 = vi4 != 0u;
  // 0x0430  NOP | NOP  (t0 + 5)
  if (b_0428) {
    vu.regs.vi[3] = vi3;
    vu.regs.vi[4] = vi4;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 6;
    rs.pc = 0x0250;
    rs.cycles = cycles + 6;
    return Vu1Program0Block0250Fast(vu, rs, limit);
  }
  // 0x0438  NOP | XGKICK vi02  (t0 + 6)
  vu.Kick(vi2);
  // 0x0440  NOP | NOP  (t0 + 7)
  // 0x0448  NOP | NOP  (t0 + 8)
  // 0x0450  NOP | NOP  (t0 + 9)
  vu.regs.vi[3] = vi3;
  vu.regs.vi[4] = vi4;
  vu.regs.vi[0] = 0;
  vu.cycle = t0 + 10;
  rs.pc = 0x0458;
  rs.cycles = cycles + 10;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program0Code[] = {
    1,
    0x0000, 278,
    0x80000070, 0x000002FF, 0x81E10B7C, 0x000002FF, 0x81E20B7C, 0x000002FF, 0x81E30B7C, 0x000002FF,
    0x81E40B7C, 0x000002FF, 0x81EF0B7C, 0x000002FF, 0x81F00B7C, 0x000002FF, 0x81F10B7C, 0x000002FF,
    0x10010801, 0x000002FF, 0x81F20B7C, 0x000002FF, 0x81F30B7C, 0x000002FF, 0x81F40B7C, 0x000002FF,
    0x81F50B7C, 0x000002FF, 0x11E807FF, 0x000002FF, 0x10054001, 0x000002FF, 0x802A2BFD, 0x000002FF,
    0x100600D0, 0x000002FF, 0x10070007, 0x000002FF, 0x1004000C, 0x000002FF, 0x81E8237C, 0x000002FF,
    0x81E9237C, 0x000002FF, 0x8000033C, 0x01A802EC, 0x8000033C, 0x01A9032C, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x340A3000, 0x000002FF, 0x340B3000, 0x000002FF, 0x52005006, 0x000002FF,
    0x8000033C, 0x000002FF, 0x52005804, 0x000002FF, 0x8000033C, 0x000002FF, 0x1004000E, 0x000002FF,
    0x81E8237C, 0x000002FF, 0x81E9237C, 0x000002FF, 0x10040007, 0x000002FF, 0x01ED2000, 0x000002FF,
    0x100100FF, 0x000002FF, 0x810A0BFD, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x010A513C, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x800106BC, 0x01E002EC, 0x81FF0B7C, 0x01E0032C, 0x81FE0B7C, 0x000002FF,
    0x81FD0B7C, 0x000002FF, 0x81FC0B7C, 0x000002FF, 0x81FB0B7C, 0x000002FF, 0x81F70B7C, 0x000002FF,
    0x100208F4, 0x000002FF, 0x800010F0, 0x000002FF, 0x81E3FB7D, 0x000002FF, 0x8004BBFC, 0x000002FF,
    0x81E3F37D, 0x000002FF, 0x81E3EB7D, 0x000002FF, 0x81E3E37D, 0x000002FF, 0x81E3DB7D, 0x000002FF,
    0x81E3BB7D, 0x000002FF, 0x80082134, 0x000002FF, 0x10090001, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x803D4BFD, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x003DE93C, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x81E50B7C, 0x000002FF, 0x81E70B7C, 0x000002FF,
    0x81E60B7C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01C779BC, 0x8000033C, 0x01C780BD,
    0x8000033C, 0x01C78F4A, 0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD, 0x8000033C, 0x01E518BE,
    0x8000033C, 0x01C0EF50, 0x8000033C, 0x01E527CB, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01DD91BC, 0x81FF03BC, 0x01DD98BD, 0x8000033C, 0x01DDA0BE, 0x8000033C, 0x01C0AF4B,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01EDEFAA,
    0x8000033C, 0x01C0FFDC, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01EAF794, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x01E7F17C, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x80EB5B3D, 0x01BF47AC, 0x8000033C, 0x01A9FFAC, 0x8000033C, 0x01E0319C, 0x8000033C, 0x01E5F97D,
    0x340A3000, 0x000002FF, 0x340A5000, 0x000002FF, 0x500A3005, 0x000002FF, 0x8000033C, 0x000002FF,
    0x802B033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x00EC5FEC, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x340C3800, 0x000002FF, 0x500C3803, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x002A2968,
    0x8000033C, 0x000002FF, 0x81E3337D, 0x000002FF, 0x81E33B7D, 0x000002FF, 0x81E32B7D, 0x000002FF,
    0x12042001, 0x000002FF, 0x520407C4, 0x000002FF, 0x8000033C, 0x000002FF, 0x800016FC, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program0Starts[] = {0x0000, 0x0110, 0x0250, 0x03C0, 0x0408};
const zo2zori::VuBlock kVu1Program0Blocks[] = {
    Vu1Program0Block0000,
    Vu1Program0Block0110,
    Vu1Program0Block0250,
    Vu1Program0Block03C0,
    Vu1Program0Block0408,
};
const u8 kVu1Program0Knows[] = {0, 0, 1, 1, 0};
const zo2zori::VuBlock kVu1Program0SafeBlocks[] = {
    Vu1Program0Block0000,
    Vu1Program0Block0110,
    Vu1Program0Block0250Safe,
    Vu1Program0Block03C0Safe,
    Vu1Program0Block0408,
};
const zo2zori::VuBlock kVu1Program0FastBlocks[] = {
    Vu1Program0Block0000Fast,
    Vu1Program0Block0110Fast,
    Vu1Program0Block0250Fast,
    Vu1Program0Block03C0Fast,
    Vu1Program0Block0408Fast,
};
const zo2zori::VuBlock kVu1Program0FastSafeBlocks[] = {
    Vu1Program0Block0000Fast,
    Vu1Program0Block0110Fast,
    Vu1Program0Block0250FastSafe,
    Vu1Program0Block03C0FastSafe,
    Vu1Program0Block0408Fast,
};

}  // namespace vu_generated
