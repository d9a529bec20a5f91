// VU1 program 16 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_16.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x18E0: the block's plain copy; cost 490.
void Vu1Program16Block18E0(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 490 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x18E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  mac_next = 0u;
  const u32 m_18E0 = mac_next, o_18E0 = macs;
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    Queue(vu, t0, MacUpdate(t0 + 4, m_18E0, StatusAfter(status0, o_18E0, m_18E0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x18E8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    Queue(vu, t0, MacUpdate(t0 + 4, m_18E0, StatusAfter(status0, o_18E0, m_18E0)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x18E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  mac_next = 0u;
  // 0x18F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  mac_next = 0u;
  // 0x18F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  mac_next = 0u;
  // 0x1900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  mac_next = 0u;
  // 0x1908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  mac_next = 0u;
  // 0x1910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  mac_next = 0u;
  // 0x1918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  mac_next = 0u;
  // 0x1920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  mac_next = 0u;
  // 0x1928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  mac_next = 0u;
  // 0x1930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  mac_next = 0u;
  // 0x1938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  mac_next = 0u;
  // 0x1940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  mac_next = 0u;
  // 0x1948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  mac_next = 0u;
  // 0x1950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  mac_next = 0u;
  // 0x1958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  mac_next = 0u;
  // 0x1960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  mac_next = 0u;
  // 0x1968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  mac_next = 0u;
  // 0x1970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  mac_next = 0u;
  // 0x1978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  mac_next = 0u;
  // 0x1980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  mac_next = 0u;
  // 0x1988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  mac_next = 0u;
  // 0x1990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  mac_next = 0u;
  // 0x1998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  mac_next = 0u;
  // 0x19A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  mac_next = 0u;
  // 0x19A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  mac_next = 0u;
  // 0x19B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  mac_next = 0u;
  // 0x19B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  mac_next = 0u;
  // 0x19C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  mac_next = 0u;
  // 0x19C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  mac_next = 0u;
  // 0x19D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  mac_next = 0u;
  // 0x19D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  mac_next = 0u;
  // 0x19E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  mac_next = 0u;
  // 0x19E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  mac_next = 0u;
  // 0x19F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  mac_next = 0u;
  // 0x19F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  mac_next = 0u;
  // 0x1A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  mac_next = 0u;
  // 0x1A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  mac_next = 0u;
  // 0x1A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  mac_next = 0u;
  // 0x1A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  mac_next = 0u;
  // 0x1A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  mac_next = 0u;
  // 0x1A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  mac_next = 0u;
  // 0x1A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  mac_next = 0u;
  // 0x1A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  mac_next = 0u;
  // 0x1A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  mac_next = 0u;
  // 0x1A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  mac_next = 0u;
  // 0x1A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  mac_next = 0u;
  // 0x1A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  mac_next = 0u;
  // 0x1A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  mac_next = 0u;
  // 0x1A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  mac_next = 0u;
  // 0x1A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  mac_next = 0u;
  // 0x1A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  mac_next = 0u;
  // 0x1A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  mac_next = 0u;
  // 0x1A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  mac_next = 0u;
  // 0x1A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  mac_next = 0u;
  // 0x1A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  mac_next = 0u;
  // 0x1AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  mac_next = 0u;
  // 0x1AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  mac_next = 0u;
  // 0x1AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  mac_next = 0u;
  // 0x1AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  mac_next = 0u;
  // 0x1AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  mac_next = 0u;
  // 0x1AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  mac_next = 0u;
  // 0x1AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  mac_next = 0u;
  // 0x1AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  mac_next = 0u;
  // 0x1AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  mac_next = 0u;
  // 0x1AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  mac_next = 0u;
  // 0x1AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  mac_next = 0u;
  // 0x1AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  mac_next = 0u;
  // 0x1B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  mac_next = 0u;
  // 0x1B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  mac_next = 0u;
  // 0x1B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  mac_next = 0u;
  // 0x1B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  mac_next = 0u;
  // 0x1B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  mac_next = 0u;
  // 0x1B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  mac_next = 0u;
  // 0x1B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  mac_next = 0u;
  // 0x1B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  mac_next = 0u;
  // 0x1B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  mac_next = 0u;
  // 0x1B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  mac_next = 0u;
  // 0x1B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  mac_next = 0u;
  // 0x1B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  mac_next = 0u;
  // 0x1B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  mac_next = 0u;
  // 0x1B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  mac_next = 0u;
  // 0x1B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  mac_next = 0u;
  // 0x1B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  mac_next = 0u;
  // 0x1B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  mac_next = 0u;
  // 0x1B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  mac_next = 0u;
  // 0x1B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  mac_next = 0u;
  // 0x1B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  mac_next = 0u;
  // 0x1BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  mac_next = 0u;
  // 0x1BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  mac_next = 0u;
  // 0x1BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  mac_next = 0u;
  // 0x1BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  mac_next = 0u;
  // 0x1BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  mac_next = 0u;
  // 0x1BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  mac_next = 0u;
  // 0x1BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  mac_next = 0u;
  // 0x1BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  mac_next = 0u;
  // 0x1BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  mac_next = 0u;
  // 0x1BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  mac_next = 0u;
  // 0x1BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  mac_next = 0u;
  // 0x1BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  mac_next = 0u;
  // 0x1C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  mac_next = 0u;
  // 0x1C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  mac_next = 0u;
  // 0x1C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  mac_next = 0u;
  // 0x1C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  mac_next = 0u;
  // 0x1C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  mac_next = 0u;
  // 0x1C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  mac_next = 0u;
  // 0x1C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  mac_next = 0u;
  // 0x1C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  mac_next = 0u;
  // 0x1C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  mac_next = 0u;
  // 0x1C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  mac_next = 0u;
  // 0x1C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  mac_next = 0u;
  // 0x1C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  mac_next = 0u;
  // 0x1C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  mac_next = 0u;
  // 0x1C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  mac_next = 0u;
  // 0x1C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  mac_next = 0u;
  // 0x1C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  mac_next = 0u;
  // 0x1C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  mac_next = 0u;
  // 0x1C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  mac_next = 0u;
  // 0x1C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  mac_next = 0u;
  // 0x1C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  mac_next = 0u;
  // 0x1CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  mac_next = 0u;
  // 0x1CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  mac_next = 0u;
  // 0x1CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  mac_next = 0u;
  // 0x1CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  mac_next = 0u;
  // 0x1CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  mac_next = 0u;
  // 0x1CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  mac_next = 0u;
  // 0x1CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  mac_next = 0u;
  // 0x1CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  mac_next = 0u;
  // 0x1CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  mac_next = 0u;
  // 0x1CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  mac_next = 0u;
  // 0x1CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  mac_next = 0u;
  // 0x1CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  mac_next = 0u;
  // 0x1D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  mac_next = 0u;
  // 0x1D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  mac_next = 0u;
  // 0x1D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  mac_next = 0u;
  // 0x1D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  mac_next = 0u;
  // 0x1D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  mac_next = 0u;
  // 0x1D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  mac_next = 0u;
  // 0x1D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  mac_next = 0u;
  // 0x1D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  mac_next = 0u;
  // 0x1D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  mac_next = 0u;
  // 0x1D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  mac_next = 0u;
  // 0x1D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  mac_next = 0u;
  // 0x1D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  mac_next = 0u;
  // 0x1D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  mac_next = 0u;
  // 0x1D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  mac_next = 0u;
  // 0x1D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  mac_next = 0u;
  // 0x1D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  mac_next = 0u;
  // 0x1D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  mac_next = 0u;
  // 0x1D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  mac_next = 0u;
  // 0x1D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  mac_next = 0u;
  // 0x1D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  mac_next = 0u;
  // 0x1DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  mac_next = 0u;
  // 0x1DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  mac_next = 0u;
  // 0x1DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  mac_next = 0u;
  // 0x1DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  mac_next = 0u;
  // 0x1DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  mac_next = 0u;
  // 0x1DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  mac_next = 0u;
  // 0x1DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  mac_next = 0u;
  // 0x1DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  mac_next = 0u;
  // 0x1DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  mac_next = 0u;
  // 0x1DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  mac_next = 0u;
  // 0x1DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  mac_next = 0u;
  // 0x1DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  mac_next = 0u;
  // 0x1E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  mac_next = 0u;
  // 0x1E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  mac_next = 0u;
  // 0x1E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  mac_next = 0u;
  // 0x1E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  mac_next = 0u;
  // 0x1E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  mac_next = 0u;
  // 0x1E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  mac_next = 0u;
  // 0x1E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  mac_next = 0u;
  // 0x1E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  mac_next = 0u;
  // 0x1E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  mac_next = 0u;
  // 0x1E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  mac_next = 0u;
  // 0x1E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  mac_next = 0u;
  // 0x1E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  mac_next = 0u;
  // 0x1E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  mac_next = 0u;
  // 0x1E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  mac_next = 0u;
  // 0x1E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  mac_next = 0u;
  // 0x1E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  mac_next = 0u;
  // 0x1E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  mac_next = 0u;
  // 0x1E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  mac_next = 0u;
  // 0x1E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  mac_next = 0u;
  // 0x1E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  mac_next = 0u;
  // 0x1EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  mac_next = 0u;
  // 0x1EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  mac_next = 0u;
  // 0x1EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  mac_next = 0u;
  // 0x1EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  mac_next = 0u;
  // 0x1EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  mac_next = 0u;
  // 0x1EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  mac_next = 0u;
  // 0x1ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  mac_next = 0u;
  // 0x1ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  mac_next = 0u;
  // 0x1EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  mac_next = 0u;
  // 0x1EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  mac_next = 0u;
  // 0x1EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  mac_next = 0u;
  // 0x1EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  mac_next = 0u;
  // 0x1F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  mac_next = 0u;
  // 0x1F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  mac_next = 0u;
  // 0x1F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  mac_next = 0u;
  // 0x1F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  mac_next = 0u;
  // 0x1F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  mac_next = 0u;
  // 0x1F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  mac_next = 0u;
  // 0x1F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  mac_next = 0u;
  // 0x1F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  mac_next = 0u;
  // 0x1F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  mac_next = 0u;
  // 0x1F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  mac_next = 0u;
  // 0x1F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  mac_next = 0u;
  // 0x1F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  mac_next = 0u;
  // 0x1F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  mac_next = 0u;
  // 0x1F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  mac_next = 0u;
  // 0x1F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  mac_next = 0u;
  // 0x1F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  mac_next = 0u;
  // 0x1F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  mac_next = 0u;
  // 0x1F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  mac_next = 0u;
  // 0x1F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  mac_next = 0u;
  // 0x1F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  mac_next = 0u;
  // 0x1FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  mac_next = 0u;
  // 0x1FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  mac_next = 0u;
  // 0x1FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  mac_next = 0u;
  // 0x1FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  mac_next = 0u;
  // 0x1FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  mac_next = 0u;
  // 0x1FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  mac_next = 0u;
  // 0x1FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  mac_next = 0u;
  // 0x1FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  mac_next = 0u;
  // 0x1FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  mac_next = 0u;
  // 0x1FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  mac_next = 0u;
  // 0x1FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  mac_next = 0u;
  // 0x1FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  mac_next = 0u;
  // 0x2000  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  mac_next = 0u;
  // 0x2008  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 229)
  mac_next = 0u;
  // 0x2010  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 230)
  mac_next = 0u;
  // 0x2018  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 231)
  mac_next = 0u;
  // 0x2020  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 232)
  mac_next = 0u;
  // 0x2028  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 233)
  mac_next = 0u;
  // 0x2030  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 234)
  mac_next = 0u;
  // 0x2038  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 235)
  mac_next = 0u;
  // 0x2040  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 236)
  mac_next = 0u;
  // 0x2048  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 237)
  mac_next = 0u;
  // 0x2050  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 238)
  mac_next = 0u;
  // 0x2058  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 239)
  mac_next = 0u;
  // 0x2060  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 240)
  mac_next = 0u;
  // 0x2068  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 241)
  mac_next = 0u;
  // 0x2070  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 242)
  mac_next = 0u;
  // 0x2078  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 243)
  mac_next = 0u;
  // 0x2080  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 244)
  mac_next = 0u;
  // 0x2088  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 245)
  mac_next = 0u;
  // 0x2090  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 246)
  mac_next = 0u;
  // 0x2098  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 247)
  mac_next = 0u;
  // 0x20A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 248)
  mac_next = 0u;
  // 0x20A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 249)
  mac_next = 0u;
  // 0x20B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 250)
  mac_next = 0u;
  // 0x20B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 251)
  mac_next = 0u;
  // 0x20C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 252)
  mac_next = 0u;
  // 0x20C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 253)
  mac_next = 0u;
  // 0x20D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 254)
  mac_next = 0u;
  // 0x20D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 255)
  mac_next = 0u;
  // 0x20E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 256)
  mac_next = 0u;
  // 0x20E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 257)
  mac_next = 0u;
  // 0x20F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 258)
  mac_next = 0u;
  // 0x20F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 259)
  mac_next = 0u;
  // 0x2100  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 260)
  mac_next = 0u;
  // 0x2108  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 261)
  mac_next = 0u;
  // 0x2110  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 262)
  mac_next = 0u;
  // 0x2118  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 263)
  mac_next = 0u;
  // 0x2120  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 264)
  mac_next = 0u;
  // 0x2128  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 265)
  mac_next = 0u;
  // 0x2130  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 266)
  mac_next = 0u;
  // 0x2138  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 267)
  mac_next = 0u;
  // 0x2140  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 268)
  mac_next = 0u;
  // 0x2148  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 269)
  mac_next = 0u;
  // 0x2150  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 270)
  mac_next = 0u;
  // 0x2158  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 271)
  mac_next = 0u;
  // 0x2160  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 272)
  mac_next = 0u;
  // 0x2168  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 273)
  mac_next = 0u;
  // 0x2170  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 274)
  mac_next = 0u;
  // 0x2178  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 275)
  mac_next = 0u;
  // 0x2180  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 276)
  mac_next = 0u;
  // 0x2188  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 277)
  mac_next = 0u;
  // 0x2190  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 278)
  mac_next = 0u;
  // 0x2198  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 279)
  mac_next = 0u;
  // 0x21A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 280)
  mac_next = 0u;
  // 0x21A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 281)
  mac_next = 0u;
  // 0x21B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 282)
  mac_next = 0u;
  // 0x21B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 283)
  mac_next = 0u;
  // 0x21C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 284)
  mac_next = 0u;
  // 0x21C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 285)
  mac_next = 0u;
  // 0x21D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 286)
  mac_next = 0u;
  // 0x21D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 287)
  mac_next = 0u;
  // 0x21E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 288)
  mac_next = 0u;
  // 0x21E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 289)
  mac_next = 0u;
  // 0x21F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 290)
  mac_next = 0u;
  // 0x21F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 291)
  mac_next = 0u;
  // 0x2200  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 292)
  mac_next = 0u;
  // 0x2208  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 293)
  mac_next = 0u;
  // 0x2210  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 294)
  mac_next = 0u;
  // 0x2218  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 295)
  mac_next = 0u;
  // 0x2220  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 296)
  mac_next = 0u;
  // 0x2228  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 297)
  mac_next = 0u;
  // 0x2230  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 298)
  mac_next = 0u;
  // 0x2238  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 299)
  mac_next = 0u;
  // 0x2240  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 300)
  mac_next = 0u;
  // 0x2248  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 301)
  mac_next = 0u;
  // 0x2250  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 302)
  mac_next = 0u;
  // 0x2258  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 303)
  mac_next = 0u;
  // 0x2260  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 304)
  mac_next = 0u;
  // 0x2268  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 305)
  mac_next = 0u;
  // 0x2270  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 306)
  mac_next = 0u;
  // 0x2278  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 307)
  mac_next = 0u;
  // 0x2280  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 308)
  mac_next = 0u;
  // 0x2288  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 309)
  mac_next = 0u;
  // 0x2290  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 310)
  mac_next = 0u;
  // 0x2298  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 311)
  mac_next = 0u;
  // 0x22A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 312)
  mac_next = 0u;
  // 0x22A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 313)
  mac_next = 0u;
  // 0x22B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 314)
  mac_next = 0u;
  // 0x22B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 315)
  mac_next = 0u;
  // 0x22C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 316)
  mac_next = 0u;
  // 0x22C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 317)
  mac_next = 0u;
  // 0x22D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 318)
  mac_next = 0u;
  // 0x22D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 319)
  mac_next = 0u;
  // 0x22E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 320)
  mac_next = 0u;
  // 0x22E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 321)
  mac_next = 0u;
  // 0x22F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 322)
  mac_next = 0u;
  // 0x22F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 323)
  mac_next = 0u;
  // 0x2300  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 324)
  mac_next = 0u;
  // 0x2308  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 325)
  mac_next = 0u;
  // 0x2310  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 326)
  mac_next = 0u;
  // 0x2318  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 327)
  mac_next = 0u;
  // 0x2320  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 328)
  mac_next = 0u;
  // 0x2328  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 329)
  mac_next = 0u;
  // 0x2330  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 330)
  mac_next = 0u;
  // 0x2338  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 331)
  mac_next = 0u;
  // 0x2340  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 332)
  mac_next = 0u;
  // 0x2348  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 333)
  mac_next = 0u;
  // 0x2350  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 334)
  mac_next = 0u;
  // 0x2358  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 335)
  mac_next = 0u;
  // 0x2360  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 336)
  mac_next = 0u;
  // 0x2368  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 337)
  mac_next = 0u;
  // 0x2370  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 338)
  mac_next = 0u;
  // 0x2378  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 339)
  mac_next = 0u;
  // 0x2380  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 340)
  mac_next = 0u;
  // 0x2388  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 341)
  mac_next = 0u;
  // 0x2390  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 342)
  mac_next = 0u;
  // 0x2398  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 343)
  mac_next = 0u;
  // 0x23A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 344)
  mac_next = 0u;
  // 0x23A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 345)
  mac_next = 0u;
  // 0x23B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 346)
  mac_next = 0u;
  // 0x23B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 347)
  mac_next = 0u;
  // 0x23C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 348)
  mac_next = 0u;
  // 0x23C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 349)
  mac_next = 0u;
  // 0x23D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 350)
  mac_next = 0u;
  // 0x23D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 351)
  mac_next = 0u;
  // 0x23E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 352)
  mac_next = 0u;
  // 0x23E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 353)
  mac_next = 0u;
  // 0x23F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 354)
  mac_next = 0u;
  // 0x23F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 355)
  mac_next = 0u;
  // 0x2400  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 356)
  mac_next = 0u;
  // 0x2408  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 357)
  mac_next = 0u;
  // 0x2410  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 358)
  mac_next = 0u;
  // 0x2418  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 359)
  mac_next = 0u;
  // 0x2420  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 360)
  mac_next = 0u;
  // 0x2428  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 361)
  mac_next = 0u;
  // 0x2430  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 362)
  mac_next = 0u;
  // 0x2438  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 363)
  mac_next = 0u;
  // 0x2440  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 364)
  mac_next = 0u;
  // 0x2448  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 365)
  mac_next = 0u;
  // 0x2450  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 366)
  mac_next = 0u;
  // 0x2458  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 367)
  mac_next = 0u;
  // 0x2460  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 368)
  mac_next = 0u;
  // 0x2468  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 369)
  mac_next = 0u;
  // 0x2470  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 370)
  mac_next = 0u;
  // 0x2478  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 371)
  mac_next = 0u;
  // 0x2480  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 372)
  mac_next = 0u;
  // 0x2488  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 373)
  mac_next = 0u;
  // 0x2490  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 374)
  mac_next = 0u;
  // 0x2498  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 375)
  mac_next = 0u;
  // 0x24A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 376)
  mac_next = 0u;
  // 0x24A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 377)
  mac_next = 0u;
  // 0x24B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 378)
  mac_next = 0u;
  // 0x24B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 379)
  mac_next = 0u;
  // 0x24C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 380)
  mac_next = 0u;
  // 0x24C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 381)
  mac_next = 0u;
  // 0x24D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 382)
  mac_next = 0u;
  // 0x24D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 383)
  mac_next = 0u;
  // 0x24E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 384)
  mac_next = 0u;
  // 0x24E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 385)
  mac_next = 0u;
  // 0x24F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 386)
  mac_next = 0u;
  // 0x24F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 387)
  mac_next = 0u;
  // 0x2500  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 388)
  mac_next = 0u;
  // 0x2508  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 389)
  mac_next = 0u;
  // 0x2510  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 390)
  mac_next = 0u;
  // 0x2518  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 391)
  mac_next = 0u;
  // 0x2520  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 392)
  mac_next = 0u;
  // 0x2528  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 393)
  mac_next = 0u;
  // 0x2530  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 394)
  mac_next = 0u;
  // 0x2538  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 395)
  mac_next = 0u;
  // 0x2540  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 396)
  mac_next = 0u;
  // 0x2548  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 397)
  mac_next = 0u;
  // 0x2550  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 398)
  mac_next = 0u;
  // 0x2558  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 399)
  mac_next = 0u;
  // 0x2560  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 400)
  mac_next = 0u;
  // 0x2568  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 401)
  mac_next = 0u;
  // 0x2570  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 402)
  mac_next = 0u;
  // 0x2578  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 403)
  mac_next = 0u;
  // 0x2580  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 404)
  mac_next = 0u;
  // 0x2588  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 405)
  mac_next = 0u;
  // 0x2590  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 406)
  mac_next = 0u;
  // 0x2598  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 407)
  mac_next = 0u;
  // 0x25A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 408)
  mac_next = 0u;
  // 0x25A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 409)
  mac_next = 0u;
  // 0x25B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 410)
  mac_next = 0u;
  // 0x25B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 411)
  mac_next = 0u;
  // 0x25C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 412)
  mac_next = 0u;
  // 0x25C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 413)
  mac_next = 0u;
  // 0x25D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 414)
  mac_next = 0u;
  // 0x25D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 415)
  mac_next = 0u;
  // 0x25E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 416)
  mac_next = 0u;
  // 0x25E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 417)
  mac_next = 0u;
  // 0x25F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 418)
  mac_next = 0u;
  // 0x25F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 419)
  mac_next = 0u;
  // 0x2600  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 420)
  mac_next = 0u;
  // 0x2608  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 421)
  mac_next = 0u;
  // 0x2610  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 422)
  mac_next = 0u;
  // 0x2618  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 423)
  mac_next = 0u;
  // 0x2620  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 424)
  mac_next = 0u;
  // 0x2628  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 425)
  mac_next = 0u;
  // 0x2630  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 426)
  mac_next = 0u;
  // 0x2638  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 427)
  mac_next = 0u;
  // 0x2640  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 428)
  mac_next = 0u;
  // 0x2648  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 429)
  mac_next = 0u;
  // 0x2650  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 430)
  mac_next = 0u;
  // 0x2658  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 431)
  mac_next = 0u;
  // 0x2660  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 432)
  mac_next = 0u;
  // 0x2668  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 433)
  mac_next = 0u;
  // 0x2670  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 434)
  mac_next = 0u;
  // 0x2678  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 435)
  mac_next = 0u;
  // 0x2680  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 436)
  mac_next = 0u;
  // 0x2688  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 437)
  mac_next = 0u;
  // 0x2690  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 438)
  mac_next = 0u;
  // 0x2698  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 439)
  mac_next = 0u;
  // 0x26A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 440)
  mac_next = 0u;
  // 0x26A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 441)
  mac_next = 0u;
  // 0x26B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 442)
  mac_next = 0u;
  // 0x26B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 443)
  mac_next = 0u;
  // 0x26C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 444)
  mac_next = 0u;
  // 0x26C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 445)
  mac_next = 0u;
  // 0x26D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 446)
  mac_next = 0u;
  // 0x26D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 447)
  mac_next = 0u;
  // 0x26E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 448)
  mac_next = 0u;
  // 0x26E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 449)
  mac_next = 0u;
  // 0x26F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 450)
  mac_next = 0u;
  // 0x26F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 451)
  mac_next = 0u;
  // 0x2700  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 452)
  mac_next = 0u;
  // 0x2708  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 453)
  mac_next = 0u;
  // 0x2710  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 454)
  mac_next = 0u;
  // 0x2718  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 455)
  mac_next = 0u;
  // 0x2720  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 456)
  mac_next = 0u;
  // 0x2728  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 457)
  mac_next = 0u;
  // 0x2730  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 458)
  mac_next = 0u;
  // 0x2738  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 459)
  mac_next = 0u;
  // 0x2740  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 460)
  mac_next = 0u;
  // 0x2748  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 461)
  mac_next = 0u;
  // 0x2750  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 462)
  mac_next = 0u;
  // 0x2758  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 463)
  mac_next = 0u;
  // 0x2760  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 464)
  mac_next = 0u;
  // 0x2768  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 465)
  mac_next = 0u;
  // 0x2770  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 466)
  mac_next = 0u;
  // 0x2778  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 467)
  mac_next = 0u;
  // 0x2780  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 468)
  mac_next = 0u;
  // 0x2788  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 469)
  mac_next = 0u;
  // 0x2790  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 470)
  mac_next = 0u;
  // 0x2798  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 471)
  mac_next = 0u;
  // 0x27A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 472)
  mac_next = 0u;
  // 0x27A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 473)
  mac_next = 0u;
  // 0x27B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 474)
  mac_next = 0u;
  // 0x27B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 475)
  mac_next = 0u;
  // 0x27C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 476)
  mac_next = 0u;
  // 0x27C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 477)
  mac_next = 0u;
  // 0x27D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 478)
  mac_next = 0u;
  // 0x27D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 479)
  mac_next = 0u;
  // 0x27E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 480)
  mac_next = 0u;
  // 0x27E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 481)
  mac_next = 0u;
  // 0x27F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 482)
  mac_next = 0u;
  // 0x27F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 483)
  mac_next = 0u;
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0 + 484)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  // 0x2808  NOP | NOP  (t0 + 485)
  // 0x2810  NOP | XGKICK vi14  (t0 + 486)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 487)
  // 0x2820  NOP | NOP  (t0 + 488)
  // 0x2828  NOP | NOP  (t0 + 489)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  LandFlags(vu, t0 + 489);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 484u) & 7;
  vu.cycle = t0 + 490;
  rs.pc = 0x2830;
  rs.cycles = cycles + 490;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x18E0: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 490.
void Vu1Program16Block18E0Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 490 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  // 0x18E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x18E8;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x18E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  // 0x18F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  // 0x18F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  // 0x1900  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  // 0x1908  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  // 0x1910  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  // 0x1918  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  // 0x1920  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  // 0x1928  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  // 0x1930  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  // 0x1938  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  // 0x1940  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  // 0x1948  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  // 0x1950  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  // 0x1958  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  // 0x1960  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  // 0x1968  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  // 0x1970  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  // 0x1978  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  // 0x1980  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  // 0x1988  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  // 0x1990  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  // 0x1998  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  // 0x19A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  // 0x19A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  // 0x19B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  // 0x19B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  // 0x19C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  // 0x19C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  // 0x19D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  // 0x19D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  // 0x19E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  // 0x19E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  // 0x19F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  // 0x19F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  // 0x1A00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  // 0x1A08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  // 0x1A10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  // 0x1A18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  // 0x1A20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  // 0x1A28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  // 0x1A30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  // 0x1A38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  // 0x1A40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  // 0x1A48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  // 0x1A50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  // 0x1A58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  // 0x1A60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  // 0x1A68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  // 0x1A70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  // 0x1A78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  // 0x1A80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  // 0x1A88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  // 0x1A90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  // 0x1A98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  // 0x1AA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  // 0x1AA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  // 0x1AB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  // 0x1AB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  // 0x1AC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  // 0x1AC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  // 0x1AD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  // 0x1AD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  // 0x1AE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  // 0x1AE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  // 0x1AF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  // 0x1AF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  // 0x1B00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  // 0x1B08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  // 0x1B10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  // 0x1B18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  // 0x1B20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  // 0x1B28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  // 0x1B30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  // 0x1B38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  // 0x1B40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  // 0x1B48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  // 0x1B50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  // 0x1B58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  // 0x1B60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  // 0x1B68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  // 0x1B70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  // 0x1B78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  // 0x1B80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  // 0x1B88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  // 0x1B90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  // 0x1B98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  // 0x1BA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  // 0x1BA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  // 0x1BB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  // 0x1BB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  // 0x1BC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  // 0x1BC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  // 0x1BD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  // 0x1BD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  // 0x1BE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  // 0x1BE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  // 0x1BF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  // 0x1BF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  // 0x1C00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  // 0x1C08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  // 0x1C10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  // 0x1C18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  // 0x1C20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  // 0x1C28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  // 0x1C30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  // 0x1C38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  // 0x1C40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  // 0x1C48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  // 0x1C50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  // 0x1C58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  // 0x1C60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  // 0x1C68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  // 0x1C70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  // 0x1C78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  // 0x1C80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  // 0x1C88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  // 0x1C90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  // 0x1C98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  // 0x1CA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  // 0x1CA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  // 0x1CB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  // 0x1CB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  // 0x1CC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  // 0x1CC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  // 0x1CD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  // 0x1CD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  // 0x1CE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  // 0x1CE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  // 0x1CF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  // 0x1CF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  // 0x1D00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  // 0x1D08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  // 0x1D10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  // 0x1D18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  // 0x1D20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  // 0x1D28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  // 0x1D30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  // 0x1D38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  // 0x1D40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  // 0x1D48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  // 0x1D50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  // 0x1D58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  // 0x1D60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  // 0x1D68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  // 0x1D70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  // 0x1D78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  // 0x1D80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  // 0x1D88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  // 0x1D90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  // 0x1D98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  // 0x1DA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  // 0x1DA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  // 0x1DB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  // 0x1DB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  // 0x1DC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  // 0x1DC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  // 0x1DD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  // 0x1DD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  // 0x1DE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  // 0x1DE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  // 0x1DF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  // 0x1DF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  // 0x1E00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  // 0x1E08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  // 0x1E10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  // 0x1E18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  // 0x1E20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  // 0x1E28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  // 0x1E30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  // 0x1E38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  // 0x1E40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  // 0x1E48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  // 0x1E50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  // 0x1E58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  // 0x1E60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  // 0x1E68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  // 0x1E70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  // 0x1E78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  // 0x1E80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  // 0x1E88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  // 0x1E90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  // 0x1E98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  // 0x1EA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  // 0x1EA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  // 0x1EB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  // 0x1EB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  // 0x1EC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  // 0x1EC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  // 0x1ED0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  // 0x1ED8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  // 0x1EE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  // 0x1EE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  // 0x1EF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  // 0x1EF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  // 0x1F00  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  // 0x1F08  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  // 0x1F10  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  // 0x1F18  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  // 0x1F20  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  // 0x1F28  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  // 0x1F30  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  // 0x1F38  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  // 0x1F40  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  // 0x1F48  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  // 0x1F50  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  // 0x1F58  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  // 0x1F60  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  // 0x1F68  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  // 0x1F70  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  // 0x1F78  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  // 0x1F80  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  // 0x1F88  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  // 0x1F90  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  // 0x1F98  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  // 0x1FA0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  // 0x1FA8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  // 0x1FB0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  // 0x1FB8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  // 0x1FC0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  // 0x1FC8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  // 0x1FD0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  // 0x1FD8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  // 0x1FE0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  // 0x1FE8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  // 0x1FF0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  // 0x1FF8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  // 0x2000  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  // 0x2008  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 229)
  // 0x2010  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 230)
  // 0x2018  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 231)
  // 0x2020  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 232)
  // 0x2028  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 233)
  // 0x2030  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 234)
  // 0x2038  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 235)
  // 0x2040  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 236)
  // 0x2048  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 237)
  // 0x2050  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 238)
  // 0x2058  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 239)
  // 0x2060  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 240)
  // 0x2068  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 241)
  // 0x2070  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 242)
  // 0x2078  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 243)
  // 0x2080  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 244)
  // 0x2088  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 245)
  // 0x2090  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 246)
  // 0x2098  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 247)
  // 0x20A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 248)
  // 0x20A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 249)
  // 0x20B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 250)
  // 0x20B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 251)
  // 0x20C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 252)
  // 0x20C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 253)
  // 0x20D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 254)
  // 0x20D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 255)
  // 0x20E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 256)
  // 0x20E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 257)
  // 0x20F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 258)
  // 0x20F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 259)
  // 0x2100  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 260)
  // 0x2108  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 261)
  // 0x2110  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 262)
  // 0x2118  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 263)
  // 0x2120  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 264)
  // 0x2128  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 265)
  // 0x2130  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 266)
  // 0x2138  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 267)
  // 0x2140  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 268)
  // 0x2148  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 269)
  // 0x2150  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 270)
  // 0x2158  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 271)
  // 0x2160  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 272)
  // 0x2168  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 273)
  // 0x2170  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 274)
  // 0x2178  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 275)
  // 0x2180  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 276)
  // 0x2188  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 277)
  // 0x2190  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 278)
  // 0x2198  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 279)
  // 0x21A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 280)
  // 0x21A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 281)
  // 0x21B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 282)
  // 0x21B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 283)
  // 0x21C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 284)
  // 0x21C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 285)
  // 0x21D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 286)
  // 0x21D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 287)
  // 0x21E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 288)
  // 0x21E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 289)
  // 0x21F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 290)
  // 0x21F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 291)
  // 0x2200  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 292)
  // 0x2208  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 293)
  // 0x2210  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 294)
  // 0x2218  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 295)
  // 0x2220  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 296)
  // 0x2228  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 297)
  // 0x2230  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 298)
  // 0x2238  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 299)
  // 0x2240  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 300)
  // 0x2248  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 301)
  // 0x2250  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 302)
  // 0x2258  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 303)
  // 0x2260  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 304)
  // 0x2268  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 305)
  // 0x2270  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 306)
  // 0x2278  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 307)
  // 0x2280  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 308)
  // 0x2288  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 309)
  // 0x2290  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 310)
  // 0x2298  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 311)
  // 0x22A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 312)
  // 0x22A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 313)
  // 0x22B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 314)
  // 0x22B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 315)
  // 0x22C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 316)
  // 0x22C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 317)
  // 0x22D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 318)
  // 0x22D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 319)
  // 0x22E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 320)
  // 0x22E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 321)
  // 0x22F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 322)
  // 0x22F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 323)
  // 0x2300  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 324)
  // 0x2308  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 325)
  // 0x2310  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 326)
  // 0x2318  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 327)
  // 0x2320  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 328)
  // 0x2328  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 329)
  // 0x2330  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 330)
  // 0x2338  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 331)
  // 0x2340  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 332)
  // 0x2348  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 333)
  // 0x2350  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 334)
  // 0x2358  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 335)
  // 0x2360  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 336)
  // 0x2368  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 337)
  // 0x2370  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 338)
  // 0x2378  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 339)
  // 0x2380  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 340)
  // 0x2388  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 341)
  // 0x2390  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 342)
  // 0x2398  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 343)
  // 0x23A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 344)
  // 0x23A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 345)
  // 0x23B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 346)
  // 0x23B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 347)
  // 0x23C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 348)
  // 0x23C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 349)
  // 0x23D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 350)
  // 0x23D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 351)
  // 0x23E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 352)
  // 0x23E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 353)
  // 0x23F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 354)
  // 0x23F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 355)
  // 0x2400  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 356)
  // 0x2408  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 357)
  // 0x2410  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 358)
  // 0x2418  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 359)
  // 0x2420  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 360)
  // 0x2428  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 361)
  // 0x2430  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 362)
  // 0x2438  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 363)
  // 0x2440  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 364)
  // 0x2448  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 365)
  // 0x2450  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 366)
  // 0x2458  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 367)
  // 0x2460  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 368)
  // 0x2468  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 369)
  // 0x2470  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 370)
  // 0x2478  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 371)
  // 0x2480  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 372)
  // 0x2488  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 373)
  // 0x2490  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 374)
  // 0x2498  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 375)
  // 0x24A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 376)
  // 0x24A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 377)
  // 0x24B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 378)
  // 0x24B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 379)
  // 0x24C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 380)
  // 0x24C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 381)
  // 0x24D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 382)
  // 0x24D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 383)
  // 0x24E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 384)
  // 0x24E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 385)
  // 0x24F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 386)
  // 0x24F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 387)
  // 0x2500  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 388)
  // 0x2508  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 389)
  // 0x2510  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 390)
  // 0x2518  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 391)
  // 0x2520  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 392)
  // 0x2528  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 393)
  // 0x2530  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 394)
  // 0x2538  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 395)
  // 0x2540  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 396)
  // 0x2548  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 397)
  // 0x2550  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 398)
  // 0x2558  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 399)
  // 0x2560  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 400)
  // 0x2568  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 401)
  // 0x2570  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 402)
  // 0x2578  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 403)
  // 0x2580  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 404)
  // 0x2588  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 405)
  // 0x2590  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 406)
  // 0x2598  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 407)
  // 0x25A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 408)
  // 0x25A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 409)
  // 0x25B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 410)
  // 0x25B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 411)
  // 0x25C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 412)
  // 0x25C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 413)
  // 0x25D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 414)
  // 0x25D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 415)
  // 0x25E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 416)
  // 0x25E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 417)
  // 0x25F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 418)
  // 0x25F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 419)
  // 0x2600  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 420)
  // 0x2608  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 421)
  // 0x2610  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 422)
  // 0x2618  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 423)
  // 0x2620  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 424)
  // 0x2628  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 425)
  // 0x2630  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 426)
  // 0x2638  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 427)
  // 0x2640  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 428)
  // 0x2648  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 429)
  // 0x2650  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 430)
  // 0x2658  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 431)
  // 0x2660  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 432)
  // 0x2668  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 433)
  // 0x2670  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 434)
  // 0x2678  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 435)
  // 0x2680  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 436)
  // 0x2688  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 437)
  // 0x2690  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 438)
  // 0x2698  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 439)
  // 0x26A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 440)
  // 0x26A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 441)
  // 0x26B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 442)
  // 0x26B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 443)
  // 0x26C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 444)
  // 0x26C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 445)
  // 0x26D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 446)
  // 0x26D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 447)
  // 0x26E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 448)
  // 0x26E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 449)
  // 0x26F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 450)
  // 0x26F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 451)
  // 0x2700  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 452)
  // 0x2708  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 453)
  // 0x2710  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 454)
  // 0x2718  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 455)
  // 0x2720  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 456)
  // 0x2728  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 457)
  // 0x2730  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 458)
  // 0x2738  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 459)
  // 0x2740  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 460)
  // 0x2748  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 461)
  // 0x2750  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 462)
  // 0x2758  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 463)
  // 0x2760  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 464)
  // 0x2768  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 465)
  // 0x2770  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 466)
  // 0x2778  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 467)
  // 0x2780  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 468)
  // 0x2788  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 469)
  // 0x2790  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 470)
  // 0x2798  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 471)
  // 0x27A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 472)
  // 0x27A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 473)
  // 0x27B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 474)
  // 0x27B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 475)
  // 0x27C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 476)
  // 0x27C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 477)
  // 0x27D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 478)
  // 0x27D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 479)
  // 0x27E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 480)
  // 0x27E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 481)
  // 0x27F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 482)
  // 0x27F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 483)
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0 + 484)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  // 0x2808  NOP | NOP  (t0 + 485)
  // 0x2810  NOP | XGKICK vi14  (t0 + 486)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 487)
  // 0x2820  NOP | NOP  (t0 + 488)
  // 0x2828  NOP | NOP  (t0 + 489)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  LandFlags(vu, t0 + 489);
  vu.cycle = t0 + 490;
  rs.pc = 0x2830;
  rs.cycles = cycles + 490;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program16Code[] = {
    1,
    0x18E0, 980,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
    0x100E0000, 0x000002FF, 0x8000033C, 0x000002FF, 0x800076FC, 0x000002FF, 0x8000033C, 0x000002FF,
    0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program16Starts[] = {0x18E0};
const zo2zori::VuBlock kVu1Program16Blocks[] = {
    Vu1Program16Block18E0,
};
const zo2zori::VuBlock kVu1Program16FastBlocks[] = {
    Vu1Program16Block18E0Fast,
};

}  // namespace vu_generated
