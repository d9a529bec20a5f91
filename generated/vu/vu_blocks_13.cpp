// VU1 program 13 translated: one function per block and copy (plain, Safe where the plain copy
// relies on the program's flow, E0 for the tail calls of translated predecessors; on VU1 each
// again as a Fast form, for fast mode, without the flag work no flag read of the program sees),
// and the program's tables. A copy an earlier program already has calls that one. Written by
// tools/vu_translator from tools/vu_translator/programs.txt; regenerate, do not edit.
#include "generated/vu/vu_blocks_13.h"

#include <algorithm>

#include "zo2zori/vu_block.h"

namespace vu_generated {

using namespace zo2zori::vu_block;

// 0x20D8: the block's plain copy; cost 235.
void Vu1Program13Block20D8(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 235 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  [[maybe_unused]] const u32 status0 = vu.status_next;
  [[maybe_unused]] u32 mac_next = vu.mac_next;
  [[maybe_unused]] u32 macs = 0;
  // 0x20D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  mac_next = 0u;
  const u32 m_20D8 = mac_next, o_20D8 = macs;
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    Queue(vu, t0, MacUpdate(t0 + 4, m_20D8, StatusAfter(status0, o_20D8, m_20D8)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = 0x20E0;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    rs.stop = 1;
    return;
  }
  if (branch_target != kNoBranch) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    Queue(vu, t0, MacUpdate(t0 + 4, m_20D8, StatusAfter(status0, o_20D8, m_20D8)));
    vu.mac_next = mac_next;
    vu.status_next = StatusAfter(status0, macs, mac_next);
    vu.cycle = t0 + 1;
    rs.pc = branch_target;
    rs.branch_target = kNoBranch;
    rs.cycles = cycles + 1;
    return;
  }
  // 0x20E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  mac_next = 0u;
  // 0x20E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  mac_next = 0u;
  // 0x20F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  mac_next = 0u;
  // 0x20F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  mac_next = 0u;
  // 0x2100  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  mac_next = 0u;
  // 0x2108  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  mac_next = 0u;
  // 0x2110  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  mac_next = 0u;
  // 0x2118  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  mac_next = 0u;
  // 0x2120  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  mac_next = 0u;
  // 0x2128  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  mac_next = 0u;
  // 0x2130  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  mac_next = 0u;
  // 0x2138  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  mac_next = 0u;
  // 0x2140  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  mac_next = 0u;
  // 0x2148  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  mac_next = 0u;
  // 0x2150  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  mac_next = 0u;
  // 0x2158  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  mac_next = 0u;
  // 0x2160  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  mac_next = 0u;
  // 0x2168  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  mac_next = 0u;
  // 0x2170  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  mac_next = 0u;
  // 0x2178  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  mac_next = 0u;
  // 0x2180  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  mac_next = 0u;
  // 0x2188  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  mac_next = 0u;
  // 0x2190  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  mac_next = 0u;
  // 0x2198  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  mac_next = 0u;
  // 0x21A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  mac_next = 0u;
  // 0x21A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  mac_next = 0u;
  // 0x21B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  mac_next = 0u;
  // 0x21B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  mac_next = 0u;
  // 0x21C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  mac_next = 0u;
  // 0x21C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  mac_next = 0u;
  // 0x21D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  mac_next = 0u;
  // 0x21D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  mac_next = 0u;
  // 0x21E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  mac_next = 0u;
  // 0x21E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  mac_next = 0u;
  // 0x21F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  mac_next = 0u;
  // 0x21F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  mac_next = 0u;
  // 0x2200  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  mac_next = 0u;
  // 0x2208  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  mac_next = 0u;
  // 0x2210  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  mac_next = 0u;
  // 0x2218  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  mac_next = 0u;
  // 0x2220  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  mac_next = 0u;
  // 0x2228  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  mac_next = 0u;
  // 0x2230  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  mac_next = 0u;
  // 0x2238  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  mac_next = 0u;
  // 0x2240  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  mac_next = 0u;
  // 0x2248  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  mac_next = 0u;
  // 0x2250  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  mac_next = 0u;
  // 0x2258  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  mac_next = 0u;
  // 0x2260  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  mac_next = 0u;
  // 0x2268  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  mac_next = 0u;
  // 0x2270  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  mac_next = 0u;
  // 0x2278  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  mac_next = 0u;
  // 0x2280  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  mac_next = 0u;
  // 0x2288  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  mac_next = 0u;
  // 0x2290  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  mac_next = 0u;
  // 0x2298  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  mac_next = 0u;
  // 0x22A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  mac_next = 0u;
  // 0x22A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  mac_next = 0u;
  // 0x22B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  mac_next = 0u;
  // 0x22B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  mac_next = 0u;
  // 0x22C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  mac_next = 0u;
  // 0x22C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  mac_next = 0u;
  // 0x22D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  mac_next = 0u;
  // 0x22D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  mac_next = 0u;
  // 0x22E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  mac_next = 0u;
  // 0x22E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  mac_next = 0u;
  // 0x22F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  mac_next = 0u;
  // 0x22F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  mac_next = 0u;
  // 0x2300  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  mac_next = 0u;
  // 0x2308  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  mac_next = 0u;
  // 0x2310  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  mac_next = 0u;
  // 0x2318  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  mac_next = 0u;
  // 0x2320  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  mac_next = 0u;
  // 0x2328  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  mac_next = 0u;
  // 0x2330  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  mac_next = 0u;
  // 0x2338  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  mac_next = 0u;
  // 0x2340  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  mac_next = 0u;
  // 0x2348  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  mac_next = 0u;
  // 0x2350  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  mac_next = 0u;
  // 0x2358  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  mac_next = 0u;
  // 0x2360  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  mac_next = 0u;
  // 0x2368  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  mac_next = 0u;
  // 0x2370  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  mac_next = 0u;
  // 0x2378  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  mac_next = 0u;
  // 0x2380  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  mac_next = 0u;
  // 0x2388  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  mac_next = 0u;
  // 0x2390  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  mac_next = 0u;
  // 0x2398  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  mac_next = 0u;
  // 0x23A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  mac_next = 0u;
  // 0x23A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  mac_next = 0u;
  // 0x23B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  mac_next = 0u;
  // 0x23B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  mac_next = 0u;
  // 0x23C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  mac_next = 0u;
  // 0x23C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  mac_next = 0u;
  // 0x23D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  mac_next = 0u;
  // 0x23D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  mac_next = 0u;
  // 0x23E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  mac_next = 0u;
  // 0x23E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  mac_next = 0u;
  // 0x23F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  mac_next = 0u;
  // 0x23F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  mac_next = 0u;
  // 0x2400  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  mac_next = 0u;
  // 0x2408  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  mac_next = 0u;
  // 0x2410  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  mac_next = 0u;
  // 0x2418  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  mac_next = 0u;
  // 0x2420  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  mac_next = 0u;
  // 0x2428  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  mac_next = 0u;
  // 0x2430  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  mac_next = 0u;
  // 0x2438  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  mac_next = 0u;
  // 0x2440  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  mac_next = 0u;
  // 0x2448  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  mac_next = 0u;
  // 0x2450  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  mac_next = 0u;
  // 0x2458  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  mac_next = 0u;
  // 0x2460  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  mac_next = 0u;
  // 0x2468  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  mac_next = 0u;
  // 0x2470  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  mac_next = 0u;
  // 0x2478  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  mac_next = 0u;
  // 0x2480  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  mac_next = 0u;
  // 0x2488  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  mac_next = 0u;
  // 0x2490  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  mac_next = 0u;
  // 0x2498  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  mac_next = 0u;
  // 0x24A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  mac_next = 0u;
  // 0x24A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  mac_next = 0u;
  // 0x24B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  mac_next = 0u;
  // 0x24B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  mac_next = 0u;
  // 0x24C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  mac_next = 0u;
  // 0x24C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  mac_next = 0u;
  // 0x24D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  mac_next = 0u;
  // 0x24D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  mac_next = 0u;
  // 0x24E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  mac_next = 0u;
  // 0x24E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  mac_next = 0u;
  // 0x24F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  mac_next = 0u;
  // 0x24F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  mac_next = 0u;
  // 0x2500  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  mac_next = 0u;
  // 0x2508  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  mac_next = 0u;
  // 0x2510  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  mac_next = 0u;
  // 0x2518  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  mac_next = 0u;
  // 0x2520  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  mac_next = 0u;
  // 0x2528  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  mac_next = 0u;
  // 0x2530  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  mac_next = 0u;
  // 0x2538  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  mac_next = 0u;
  // 0x2540  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  mac_next = 0u;
  // 0x2548  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  mac_next = 0u;
  // 0x2550  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  mac_next = 0u;
  // 0x2558  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  mac_next = 0u;
  // 0x2560  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  mac_next = 0u;
  // 0x2568  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  mac_next = 0u;
  // 0x2570  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  mac_next = 0u;
  // 0x2578  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  mac_next = 0u;
  // 0x2580  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  mac_next = 0u;
  // 0x2588  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  mac_next = 0u;
  // 0x2590  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  mac_next = 0u;
  // 0x2598  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  mac_next = 0u;
  // 0x25A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  mac_next = 0u;
  // 0x25A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  mac_next = 0u;
  // 0x25B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  mac_next = 0u;
  // 0x25B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  mac_next = 0u;
  // 0x25C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  mac_next = 0u;
  // 0x25C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  mac_next = 0u;
  // 0x25D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  mac_next = 0u;
  // 0x25D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  mac_next = 0u;
  // 0x25E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  mac_next = 0u;
  // 0x25E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  mac_next = 0u;
  // 0x25F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  mac_next = 0u;
  // 0x25F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  mac_next = 0u;
  // 0x2600  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  mac_next = 0u;
  // 0x2608  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  mac_next = 0u;
  // 0x2610  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  mac_next = 0u;
  // 0x2618  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  mac_next = 0u;
  // 0x2620  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  mac_next = 0u;
  // 0x2628  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  mac_next = 0u;
  // 0x2630  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  mac_next = 0u;
  // 0x2638  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  mac_next = 0u;
  // 0x2640  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  mac_next = 0u;
  // 0x2648  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  mac_next = 0u;
  // 0x2650  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  mac_next = 0u;
  // 0x2658  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  mac_next = 0u;
  // 0x2660  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  mac_next = 0u;
  // 0x2668  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  mac_next = 0u;
  // 0x2670  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  mac_next = 0u;
  // 0x2678  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  mac_next = 0u;
  // 0x2680  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  mac_next = 0u;
  // 0x2688  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  mac_next = 0u;
  // 0x2690  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  mac_next = 0u;
  // 0x2698  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  mac_next = 0u;
  // 0x26A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  mac_next = 0u;
  // 0x26A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  mac_next = 0u;
  // 0x26B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  mac_next = 0u;
  // 0x26B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  mac_next = 0u;
  // 0x26C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  mac_next = 0u;
  // 0x26C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  mac_next = 0u;
  // 0x26D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  mac_next = 0u;
  // 0x26D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  mac_next = 0u;
  // 0x26E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  mac_next = 0u;
  // 0x26E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  mac_next = 0u;
  // 0x26F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  mac_next = 0u;
  // 0x26F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  mac_next = 0u;
  // 0x2700  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  mac_next = 0u;
  // 0x2708  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  mac_next = 0u;
  // 0x2710  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  mac_next = 0u;
  // 0x2718  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  mac_next = 0u;
  // 0x2720  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  mac_next = 0u;
  // 0x2728  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  mac_next = 0u;
  // 0x2730  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  mac_next = 0u;
  // 0x2738  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  mac_next = 0u;
  // 0x2740  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  mac_next = 0u;
  // 0x2748  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  mac_next = 0u;
  // 0x2750  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  mac_next = 0u;
  // 0x2758  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  mac_next = 0u;
  // 0x2760  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  mac_next = 0u;
  // 0x2768  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  mac_next = 0u;
  // 0x2770  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  mac_next = 0u;
  // 0x2778  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  mac_next = 0u;
  // 0x2780  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  mac_next = 0u;
  // 0x2788  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  mac_next = 0u;
  // 0x2790  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  mac_next = 0u;
  // 0x2798  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  mac_next = 0u;
  // 0x27A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  mac_next = 0u;
  // 0x27A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  mac_next = 0u;
  // 0x27B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  mac_next = 0u;
  // 0x27B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  mac_next = 0u;
  // 0x27C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  mac_next = 0u;
  // 0x27C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  mac_next = 0u;
  // 0x27D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  mac_next = 0u;
  // 0x27D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  mac_next = 0u;
  // 0x27E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  mac_next = 0u;
  // 0x27E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  mac_next = 0u;
  // 0x27F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  mac_next = 0u;
  // 0x27F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  mac_next = 0u;
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0 + 229)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  // 0x2808  NOP | NOP  (t0 + 230)
  // 0x2810  NOP | XGKICK vi14  (t0 + 231)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 232)
  // 0x2820  NOP | NOP  (t0 + 233)
  // 0x2828  NOP | NOP  (t0 + 234)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  LandFlags(vu, t0 + 234);
  vu.mac_next = mac_next;
  vu.status_next = StatusAfter(status0, macs, mac_next);
  LandMac(vu, mac_next, vu.status_next);
  vu.ring_head = (vu.ring_head + 229u) & 7;
  vu.cycle = t0 + 235;
  rs.pc = 0x2830;
  rs.cycles = cycles + 235;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

// 0x20D8: the Fast form of the block's plain copy, without the MAC and status work (the program reads neither); cost 235.
void Vu1Program13Block20D8Fast(zo2zori::Vu& vu, zo2zori::VuRunState& rs, u64 limit) {
  if (rs.cycles + 235 > limit) return;
  [[maybe_unused]] u64 cycles = rs.cycles;
  [[maybe_unused]] u8* const data = vu.data.bytes;
  [[maybe_unused]] const bool end_pending = rs.end_pending != 0;
  [[maybe_unused]] const u32 branch_target = rs.branch_target;
  [[maybe_unused]] const u64 t0 = vu.cycle;
  u32 vi14 = vu.regs.vi[14];
  // 0x20D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0)
  if (end_pending) {
    vu.regs.vi[14] = vi14;
    vu.regs.vi[0] = 0;
    vu.cycle = t0 + 1;
    rs.pc = 0x20E0;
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
  // 0x20E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 1)
  // 0x20E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 2)
  // 0x20F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 3)
  // 0x20F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 4)
  // 0x2100  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 5)
  // 0x2108  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 6)
  // 0x2110  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 7)
  // 0x2118  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 8)
  // 0x2120  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 9)
  // 0x2128  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 10)
  // 0x2130  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 11)
  // 0x2138  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 12)
  // 0x2140  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 13)
  // 0x2148  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 14)
  // 0x2150  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 15)
  // 0x2158  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 16)
  // 0x2160  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 17)
  // 0x2168  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 18)
  // 0x2170  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 19)
  // 0x2178  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 20)
  // 0x2180  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 21)
  // 0x2188  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 22)
  // 0x2190  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 23)
  // 0x2198  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 24)
  // 0x21A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 25)
  // 0x21A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 26)
  // 0x21B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 27)
  // 0x21B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 28)
  // 0x21C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 29)
  // 0x21C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 30)
  // 0x21D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 31)
  // 0x21D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 32)
  // 0x21E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 33)
  // 0x21E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 34)
  // 0x21F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 35)
  // 0x21F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 36)
  // 0x2200  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 37)
  // 0x2208  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 38)
  // 0x2210  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 39)
  // 0x2218  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 40)
  // 0x2220  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 41)
  // 0x2228  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 42)
  // 0x2230  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 43)
  // 0x2238  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 44)
  // 0x2240  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 45)
  // 0x2248  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 46)
  // 0x2250  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 47)
  // 0x2258  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 48)
  // 0x2260  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 49)
  // 0x2268  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 50)
  // 0x2270  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 51)
  // 0x2278  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 52)
  // 0x2280  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 53)
  // 0x2288  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 54)
  // 0x2290  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 55)
  // 0x2298  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 56)
  // 0x22A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 57)
  // 0x22A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 58)
  // 0x22B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 59)
  // 0x22B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 60)
  // 0x22C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 61)
  // 0x22C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 62)
  // 0x22D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 63)
  // 0x22D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 64)
  // 0x22E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 65)
  // 0x22E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 66)
  // 0x22F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 67)
  // 0x22F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 68)
  // 0x2300  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 69)
  // 0x2308  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 70)
  // 0x2310  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 71)
  // 0x2318  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 72)
  // 0x2320  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 73)
  // 0x2328  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 74)
  // 0x2330  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 75)
  // 0x2338  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 76)
  // 0x2340  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 77)
  // 0x2348  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 78)
  // 0x2350  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 79)
  // 0x2358  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 80)
  // 0x2360  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 81)
  // 0x2368  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 82)
  // 0x2370  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 83)
  // 0x2378  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 84)
  // 0x2380  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 85)
  // 0x2388  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 86)
  // 0x2390  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 87)
  // 0x2398  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 88)
  // 0x23A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 89)
  // 0x23A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 90)
  // 0x23B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 91)
  // 0x23B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 92)
  // 0x23C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 93)
  // 0x23C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 94)
  // 0x23D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 95)
  // 0x23D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 96)
  // 0x23E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 97)
  // 0x23E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 98)
  // 0x23F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 99)
  // 0x23F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 100)
  // 0x2400  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 101)
  // 0x2408  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 102)
  // 0x2410  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 103)
  // 0x2418  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 104)
  // 0x2420  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 105)
  // 0x2428  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 106)
  // 0x2430  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 107)
  // 0x2438  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 108)
  // 0x2440  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 109)
  // 0x2448  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 110)
  // 0x2450  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 111)
  // 0x2458  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 112)
  // 0x2460  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 113)
  // 0x2468  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 114)
  // 0x2470  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 115)
  // 0x2478  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 116)
  // 0x2480  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 117)
  // 0x2488  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 118)
  // 0x2490  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 119)
  // 0x2498  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 120)
  // 0x24A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 121)
  // 0x24A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 122)
  // 0x24B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 123)
  // 0x24B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 124)
  // 0x24C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 125)
  // 0x24C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 126)
  // 0x24D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 127)
  // 0x24D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 128)
  // 0x24E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 129)
  // 0x24E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 130)
  // 0x24F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 131)
  // 0x24F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 132)
  // 0x2500  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 133)
  // 0x2508  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 134)
  // 0x2510  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 135)
  // 0x2518  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 136)
  // 0x2520  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 137)
  // 0x2528  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 138)
  // 0x2530  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 139)
  // 0x2538  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 140)
  // 0x2540  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 141)
  // 0x2548  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 142)
  // 0x2550  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 143)
  // 0x2558  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 144)
  // 0x2560  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 145)
  // 0x2568  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 146)
  // 0x2570  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 147)
  // 0x2578  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 148)
  // 0x2580  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 149)
  // 0x2588  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 150)
  // 0x2590  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 151)
  // 0x2598  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 152)
  // 0x25A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 153)
  // 0x25A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 154)
  // 0x25B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 155)
  // 0x25B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 156)
  // 0x25C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 157)
  // 0x25C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 158)
  // 0x25D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 159)
  // 0x25D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 160)
  // 0x25E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 161)
  // 0x25E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 162)
  // 0x25F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 163)
  // 0x25F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 164)
  // 0x2600  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 165)
  // 0x2608  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 166)
  // 0x2610  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 167)
  // 0x2618  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 168)
  // 0x2620  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 169)
  // 0x2628  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 170)
  // 0x2630  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 171)
  // 0x2638  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 172)
  // 0x2640  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 173)
  // 0x2648  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 174)
  // 0x2650  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 175)
  // 0x2658  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 176)
  // 0x2660  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 177)
  // 0x2668  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 178)
  // 0x2670  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 179)
  // 0x2678  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 180)
  // 0x2680  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 181)
  // 0x2688  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 182)
  // 0x2690  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 183)
  // 0x2698  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 184)
  // 0x26A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 185)
  // 0x26A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 186)
  // 0x26B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 187)
  // 0x26B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 188)
  // 0x26C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 189)
  // 0x26C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 190)
  // 0x26D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 191)
  // 0x26D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 192)
  // 0x26E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 193)
  // 0x26E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 194)
  // 0x26F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 195)
  // 0x26F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 196)
  // 0x2700  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 197)
  // 0x2708  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 198)
  // 0x2710  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 199)
  // 0x2718  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 200)
  // 0x2720  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 201)
  // 0x2728  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 202)
  // 0x2730  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 203)
  // 0x2738  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 204)
  // 0x2740  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 205)
  // 0x2748  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 206)
  // 0x2750  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 207)
  // 0x2758  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 208)
  // 0x2760  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 209)
  // 0x2768  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 210)
  // 0x2770  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 211)
  // 0x2778  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 212)
  // 0x2780  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 213)
  // 0x2788  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 214)
  // 0x2790  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 215)
  // 0x2798  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 216)
  // 0x27A0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 217)
  // 0x27A8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 218)
  // 0x27B0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 219)
  // 0x27B8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 220)
  // 0x27C0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 221)
  // 0x27C8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 222)
  // 0x27D0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 223)
  // 0x27D8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 224)
  // 0x27E0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 225)
  // 0x27E8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 226)
  // 0x27F0  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 227)
  // 0x27F8  ADDx. vf00, vf00, vf00x | LQ. vf00, 0(vi00)  (t0 + 228)
  // 0x2800  NOP | IADDIU vi14, vi00, 0x0  (t0 + 229)
  vi14 = (0u + 0x0u) & 0xFFFFu;
  // 0x2808  NOP | NOP  (t0 + 230)
  // 0x2810  NOP | XGKICK vi14  (t0 + 231)
  vu.Kick(vi14);
  // 0x2818  NOP | NOP  (t0 + 232)
  // 0x2820  NOP | NOP  (t0 + 233)
  // 0x2828  NOP | NOP  (t0 + 234)
  vu.regs.vi[14] = vi14;
  vu.regs.vi[0] = 0;
  LandFlags(vu, t0 + 234);
  vu.cycle = t0 + 235;
  rs.pc = 0x2830;
  rs.cycles = cycles + 235;
  rs.end_pending = 1;
  rs.stop = 1;
  return;
}

const u32 kVu1Program13Code[] = {
    1,
    0x20D8, 470,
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
    0x00000000, 0x00000000, 0x100E0000, 0x000002FF, 0x8000033C, 0x000002FF, 0x800076FC, 0x000002FF,
    0x8000033C, 0x000002FF, 0x8000033C, 0x400002FF, 0x8000033C, 0x000002FF,
};

const u32 kVu1Program13Starts[] = {0x20D8};
const zo2zori::VuBlock kVu1Program13Blocks[] = {
    Vu1Program13Block20D8,
};
const zo2zori::VuBlock kVu1Program13FastBlocks[] = {
    Vu1Program13Block20D8Fast,
};

}  // namespace vu_generated
