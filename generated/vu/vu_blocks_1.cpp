// VU1 program 1 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_1.h"

#include <algorithm>

#include "generated/vu/vu_blocks_0.h"

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x0168: the block's plain copy; cost 29.
void Vu1Program1Block0168(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 29 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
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
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  mac_next = Mac<15>(r_0168);
  macs |= mac_next;
  const u32 m_0168 = mac_next, o_0168 = macs;
  if (end_pending) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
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
    vu.ready[11][0] = t0 + 4;
    vu.ready[11][1] = t0 + 4;
    vu.ready[11][2] = t0 + 4;
    vu.ready[11][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_0168, StatusAfter(status0, o_0168, m_0168)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x0170;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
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
    vu.ready[11][0] = t0 + 4;
    vu.ready[11][1] = t0 + 4;
    vu.ready[11][2] = t0 + 4;
    vu.ready[11][3] = t0 + 4;
    Queue(vu, t0, MacUpdate(t0 + 4, m_0168, StatusAfter(status0, o_0168, m_0168)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 1)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  mac_next = Mac<15>(r_0170);
  macs |= mac_next;
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 2)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 3)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 4)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 5)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 6)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 7)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 8)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 9)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 10)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 11)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 13)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 14)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 15)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 16)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 17)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 18)
  // 0x0200  NOP | NOP  (t0 + 19)
  // 0x0208  NOP | NOP  (t0 + 20)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 21)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 22)
  // 0x0220  NOP | NOP  (t0 + 23)
  // 0x0228  NOP | NOP  (t0 + 24)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 25)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 26)
  // 0x0240  NOP | NOP  (t0 + 27)
  // 0x0248  NOP | NOP  (t0 + 28)
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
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
  vu.ready[11][0] = t0 + 4;
  vu.ready[11][1] = t0 + 4;
  vu.ready[11][2] = t0 + 4;
  vu.ready[11][3] = t0 + 4;
  vu.ready[12][0] = t0 + 5;
  vu.ready[12][1] = t0 + 5;
  vu.ready[12][2] = t0 + 5;
  vu.ready[12][3] = t0 + 5;
  vu.ready[23][0] = t0 + 10;
  vu.ready[23][1] = t0 + 10;
  vu.ready[23][2] = t0 + 10;
  vu.ready[23][3] = t0 + 10;
  vu.ready[27][0] = t0 + 9;
  vu.ready[27][1] = t0 + 9;
  vu.ready[27][2] = t0 + 9;
  vu.ready[27][3] = t0 + 9;
  vu.ready[28][0] = t0 + 8;
  vu.ready[28][1] = t0 + 8;
  vu.ready[28][2] = t0 + 8;
  vu.ready[28][3] = t0 + 8;
  vu.ready[29][0] = t0 + 7;
  vu.ready[29][1] = t0 + 7;
  vu.ready[29][2] = t0 + 7;
  vu.ready[29][3] = t0 + 29;
  vu.ready[30][0] = t0 + 6;
  vu.ready[30][1] = t0 + 6;
  vu.ready[30][2] = t0 + 6;
  vu.ready[30][3] = t0 + 6;
  vu.ready[31][0] = t0 + 5;
  vu.ready[31][1] = t0 + 5;
  vu.ready[31][2] = t0 + 5;
  vu.ready[31][3] = t0 + 5;
  DrainRing(vu);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 2u) & 7;
  vu.cycle = t0 + 29;
  rs.pc = 0x0250;
  rs.cycles = cycles + 29;
  return Vu1Program1Block0250(vu, rs, limit);
}

// 0x0168: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 29.
void Vu1Program1Block0168Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 29 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  V vf11 = Load(vu.regs.vf[11]);
  V vf12 = Load(vu.regs.vf[12]);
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
  // 0x0168  SUB.xyzw vf11, vf00, vf00 | XTOP vi01  (t0)
  vi1 = (vu.top) & 0xFFFFu;
  const V r_0168 = Sub(Vf00(), Vf00());
  vf11 = Blend<15>(vf11, r_0168);
  if (end_pending) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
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
    vu.ready[11][0] = t0 + 4;
    vu.ready[11][1] = t0 + 4;
    vu.ready[11][2] = t0 + 4;
    vu.ready[11][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = 0x0170;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    Store(vu.regs.vf[11], vf11);
    Store(vu.regs.vf[12], vf12);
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
    vu.ready[11][0] = t0 + 4;
    vu.ready[11][1] = t0 + 4;
    vu.ready[11][2] = t0 + 4;
    vu.ready[11][3] = t0 + 4;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.enter_safe = 1;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0170  SUB.xyzw vf12, vf00, vf00 | LQI.xyzw vf31, (vi01++)  (t0 + 1)
  const V lq_0170 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  const V r_0170 = Sub(Vf00(), Vf00());
  vf12 = Blend<15>(vf12, r_0170);
  vf31 = Blend<15>(vf31, lq_0170);
  // 0x0178  NOP | LQI.xyzw vf30, (vi01++)  (t0 + 2)
  const V lq_0178 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf30 = Blend<15>(vf30, lq_0178);
  // 0x0180  NOP | LQI.xyzw vf29, (vi01++)  (t0 + 3)
  const V lq_0180 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf29 = Blend<15>(vf29, lq_0180);
  // 0x0188  NOP | LQI.xyzw vf28, (vi01++)  (t0 + 4)
  const V lq_0188 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf28 = Blend<15>(vf28, lq_0188);
  // 0x0190  NOP | LQI.xyzw vf27, (vi01++)  (t0 + 5)
  const V lq_0190 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf27 = Blend<15>(vf27, lq_0190);
  // 0x0198  NOP | LQI.xyzw vf23, (vi01++)  (t0 + 6)
  const V lq_0198 = LoadQuad(data, (vi1 & 1023u));
  vi1 = (vi1 + 1u) & 0xFFFFu;
  vf23 = Blend<15>(vf23, lq_0198);
  // 0x01A0  NOP | IADDIU vi02, vi01, 0xF4  (t0 + 7)
  vi2 = (vi1 + 0xF4u) & 0xFFFFu;
  // 0x01A8  NOP | IADD vi03, vi02, vi00  (t0 + 8)
  vi3 = (vi2 + 0u) & 0xFFFFu;
  // 0x01B0  NOP | SQI.xyzw vf31, (vi03++)  (t0 + 9)
  StoreQuad(data, (vi3 & 1023u), vf31);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01B8  NOP | MTIR vi04, vf23x  (t0 + 10)
  vi4 = (LaneOf(vf23, 0)) & 0xFFFFu;
  // 0x01C0  NOP | SQI.xyzw vf30, (vi03++)  (t0 + 11)
  StoreQuad(data, (vi3 & 1023u), vf30);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01C8  NOP | SQI.xyzw vf29, (vi03++)  (t0 + 12)
  StoreQuad(data, (vi3 & 1023u), vf29);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D0  NOP | SQI.xyzw vf28, (vi03++)  (t0 + 13)
  StoreQuad(data, (vi3 & 1023u), vf28);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01D8  NOP | SQI.xyzw vf27, (vi03++)  (t0 + 14)
  StoreQuad(data, (vi3 & 1023u), vf27);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E0  NOP | SQI.xyzw vf23, (vi03++)  (t0 + 15)
  StoreQuad(data, (vi3 & 1023u), vf23);
  vi3 = (vi3 + 1u) & 0xFFFFu;
  // 0x01E8  NOP | IAND vi04, vi04, vi08  (t0 + 16)
  vi4 = (vi4 & vi8) & 0xFFFFu;
  // 0x01F0  NOP | IADDIU vi09, vi00, 0x1  (t0 + 17)
  vi9 = (0u + 0x1u) & 0xFFFFu;
  // 0x01F8  NOP | NOP  (t0 + 18)
  // 0x0200  NOP | NOP  (t0 + 19)
  // 0x0208  NOP | NOP  (t0 + 20)
  // 0x0210  NOP | MFIR.w vf29, vi09  (t0 + 21)
  const V lq_0210 = Splat((vi9 ^ 0x8000u) - 0x8000u);
  [[maybe_unused]] const bool w_0210 = Changes<1>(vf29, lq_0210);
  vf29 = Blend<1>(vf29, lq_0210);
  // 0x0218  NOP | NOP  (t0 + 22)
  // 0x0220  NOP | NOP  (t0 + 23)
  // 0x0228  NOP | NOP  (t0 + 24)
  // 0x0230  ITOF0.w vf29, vf29 | NOP  (t0 + 25)
  vf29 = Blend<1>(vf29, Itof0(vf29));
  // 0x0238  NOP | NOP  (t0 + 26)
  // 0x0240  NOP | NOP  (t0 + 27)
  // 0x0248  NOP | NOP  (t0 + 28)
  Store(vu.regs.vf[11], vf11);
  Store(vu.regs.vf[12], vf12);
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
  vu.ready[11][0] = t0 + 4;
  vu.ready[11][1] = t0 + 4;
  vu.ready[11][2] = t0 + 4;
  vu.ready[11][3] = t0 + 4;
  vu.ready[12][0] = t0 + 5;
  vu.ready[12][1] = t0 + 5;
  vu.ready[12][2] = t0 + 5;
  vu.ready[12][3] = t0 + 5;
  vu.ready[23][0] = t0 + 10;
  vu.ready[23][1] = t0 + 10;
  vu.ready[23][2] = t0 + 10;
  vu.ready[23][3] = t0 + 10;
  vu.ready[27][0] = t0 + 9;
  vu.ready[27][1] = t0 + 9;
  vu.ready[27][2] = t0 + 9;
  vu.ready[27][3] = t0 + 9;
  vu.ready[28][0] = t0 + 8;
  vu.ready[28][1] = t0 + 8;
  vu.ready[28][2] = t0 + 8;
  vu.ready[28][3] = t0 + 8;
  vu.ready[29][0] = t0 + 7;
  vu.ready[29][1] = t0 + 7;
  vu.ready[29][2] = t0 + 7;
  vu.ready[29][3] = t0 + 29;
  vu.ready[30][0] = t0 + 6;
  vu.ready[30][1] = t0 + 6;
  vu.ready[30][2] = t0 + 6;
  vu.ready[30][3] = t0 + 6;
  vu.ready[31][0] = t0 + 5;
  vu.ready[31][1] = t0 + 5;
  vu.ready[31][2] = t0 + 5;
  vu.ready[31][3] = t0 + 5;
  DrainRing(vu);
  vu.cycle = t0 + 29;
  rs.pc = 0x0250;
  rs.cycles = cycles + 29;
  return Vu1Program1Block0250Fast(vu, rs, limit);
}

// 0x0250: the block's plain copy; cost 46.
// The same code as Vu1Program0Block0250.
void Vu1Program1Block0250(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0250(vu, rs, limit); }

// 0x0250: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 46.
// The same code as Vu1Program0Block0250Fast.
void Vu1Program1Block0250Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0250Fast(vu, rs, limit); }

// 0x0250: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, its MAC and status work kept (the program reads them); cost 46.
// The same code as Vu1Program0Block0250FastSafe.
void Vu1Program1Block0250FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0250FastSafe(vu, rs, limit); }

// 0x0250: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 46.
// The same code as Vu1Program0Block0250Safe.
void Vu1Program1Block0250Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0250Safe(vu, rs, limit); }

// 0x03C0: the block's plain copy; cost 9.
// Reads unclamped, as FMAC results of every path into it: VF12.
// The same code as Vu1Program0Block03C0.
void Vu1Program1Block03C0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0(vu, rs, limit); }

// 0x03C0: its entry copy, for the tail calls of translated predecessors; cost 9.
// The same code as Vu1Program0Block03C0E0.
void Vu1Program1Block03C0E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0E0(vu, rs, limit); }

// 0x03C0: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 9.
// Reads unclamped, as FMAC results of every path into it: VF12.
// The same code as Vu1Program0Block03C0Fast.
void Vu1Program1Block03C0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0Fast(vu, rs, limit); }

// 0x03C0: the Fast form of its entry copy, for the tail calls of translated predecessors, its MAC and status work kept (the program reads them); cost 9.
// The same code as Vu1Program0Block03C0FastE0.
void Vu1Program1Block03C0FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0FastE0(vu, rs, limit); }

// 0x03C0: the Fast form of its Safe copy, for entries the program's flow does not vouch for: every operand clamped, its MAC and status work kept (the program reads them); cost 9.
// The same code as Vu1Program0Block03C0FastSafe.
void Vu1Program1Block03C0FastSafe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0FastSafe(vu, rs, limit); }

// 0x03C0: its Safe copy, for entries the program's flow does not vouch for: every operand clamped; cost 9.
// The same code as Vu1Program0Block03C0Safe.
void Vu1Program1Block03C0Safe(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block03C0Safe(vu, rs, limit); }

// 0x0408: the block's plain copy; cost 10.
// The same code as Vu1Program0Block0408.
void Vu1Program1Block0408(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0408(vu, rs, limit); }

// 0x0408: its entry copy, for the tail calls of translated predecessors; cost 10.
// The same code as Vu1Program0Block0408E0.
void Vu1Program1Block0408E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0408E0(vu, rs, limit); }

// 0x0408: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 10.
// The same code as Vu1Program0Block0408Fast.
void Vu1Program1Block0408Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0408Fast(vu, rs, limit); }

// 0x0408: the Fast form of its entry copy, for the tail calls of translated predecessors, its MAC and status work kept (the program reads them); cost 10.
// The same code as Vu1Program0Block0408FastE0.
void Vu1Program1Block0408FastE0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) { return Vu1Program0Block0408FastE0(vu, rs, limit); }

// 0x0458: the block's plain copy; cost 2.
void Vu1Program1Block0458(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x0458  NOP | B 0x0168  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0460;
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
    rs.branch_target = 0x0168u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0460  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x0168;
  rs.cycles = cycles + 2;
  return Vu1Program1Block0168(vu, rs, limit);
}

// 0x0458: the Fast form of the block's plain copy, its MAC and status work kept (the program reads them); cost 2.
void Vu1Program1Block0458Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 2 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  // 0x0458  NOP | B 0x0168  (t0)
  if (end_pending) {
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x0460;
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
    rs.branch_target = 0x0168u;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x0460  NOP | NOP  (t0 + 1)
  vu.regs.vi[0] = 0;
  DrainRing(vu);
  vu.cycle = t0 + 2;
  rs.pc = 0x0168;
  rs.cycles = cycles + 2;
  return Vu1Program1Block0168Fast(vu, rs, limit);
}

const u32 kVu1Program1Code[] = {
    1,
    0x0168, 192,
    0x800106BC, 0x01E002EC, 0x81FF0B7C, 0x01E0032C, 0x81FE0B7C, 0x000002FF, 0x81FD0B7C, 0x000002FF,
    0x81FC0B7C, 0x000002FF, 0x81FB0B7C, 0x000002FF, 0x81F70B7C, 0x000002FF, 0x100208F4, 0x000002FF,
    0x800010F0, 0x000002FF, 0x81E3FB7D, 0x000002FF, 0x8004BBFC, 0x000002FF, 0x81E3F37D, 0x000002FF,
    0x81E3EB7D, 0x000002FF, 0x81E3E37D, 0x000002FF, 0x81E3DB7D, 0x000002FF, 0x81E3BB7D, 0x000002FF,
    0x80082134, 0x000002FF, 0x10090001, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x803D4BFD, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x003DE93C, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x81E50B7C, 0x000002FF, 0x81E70B7C, 0x000002FF, 0x81E60B7C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x01C779BC, 0x8000033C, 0x01C780BD, 0x8000033C, 0x01C78F4A,
    0x8000033C, 0x01E509BC, 0x8000033C, 0x01E510BD, 0x8000033C, 0x01E518BE, 0x8000033C, 0x01C0EF50,
    0x8000033C, 0x01E527CB, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01DD91BC,
    0x81FF03BC, 0x01DD98BD, 0x8000033C, 0x01DDA0BE, 0x8000033C, 0x01C0AF4B, 0x8000033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01EDEFAA, 0x8000033C, 0x01C0FFDC,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01EAF794,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x01E7F17C,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x80EB5B3D, 0x01BF47AC,
    0x8000033C, 0x01A9FFAC, 0x8000033C, 0x01E0319C, 0x8000033C, 0x01E5F97D, 0x340A3000, 0x000002FF,
    0x340A5000, 0x000002FF, 0x500A3005, 0x000002FF, 0x8000033C, 0x000002FF, 0x802B033C, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x00EC5FEC,
    0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x000002FF, 0x340C3800, 0x000002FF,
    0x500C3803, 0x000002FF, 0x8000033C, 0x000002FF, 0x8000033C, 0x002A2968, 0x8000033C, 0x000002FF,
    0x81E3337D, 0x000002FF, 0x81E33B7D, 0x000002FF, 0x81E32B7D, 0x000002FF, 0x12042001, 0x000002FF,
    0x520407C4, 0x000002FF, 0x8000033C, 0x000002FF, 0x800016FC, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF, 0x400007A1, 0x000002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program1Starts[] = {0x0168, 0x0250, 0x03C0, 0x0408, 0x0458};
const zo2zori::VuBlock kVu1Program1Blocks[] = {
    Vu1Program1Block0168,
    Vu1Program1Block0250,
    Vu1Program1Block03C0,
    Vu1Program1Block0408,
    Vu1Program1Block0458,
};
const u8 kVu1Program1Knows[] = {0, 1, 1, 0, 0};
const zo2zori::VuBlock kVu1Program1SafeBlocks[] = {
    Vu1Program1Block0168,
    Vu1Program1Block0250Safe,
    Vu1Program1Block03C0Safe,
    Vu1Program1Block0408,
    Vu1Program1Block0458,
};
const zo2zori::VuBlock kVu1Program1FastBlocks[] = {
    Vu1Program1Block0168Fast,
    Vu1Program1Block0250Fast,
    Vu1Program1Block03C0Fast,
    Vu1Program1Block0408Fast,
    Vu1Program1Block0458Fast,
};
const zo2zori::VuBlock kVu1Program1FastSafeBlocks[] = {
    Vu1Program1Block0168Fast,
    Vu1Program1Block0250FastSafe,
    Vu1Program1Block03C0FastSafe,
    Vu1Program1Block0408Fast,
    Vu1Program1Block0458Fast,
};

}  // namespace vu_generated
