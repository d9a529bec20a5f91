// The setup slot record builder (guest 0x1d0050-0x1d1577): the machine setup screen's record of
// the part slot `SetupPartSlot` rebuilt from the part's data file (the kind-3 section copied into
// the slot's record by the slot's fill block, its two texts cut) or cleared when the slot is
// empty, with the assembly re-checks, the pairing of slots 10 and 11 and the routine's own exit.
//
// How it is written:
//  - The whole routine is in the per-instruction form (its two case tables, at 0x4351c0 and
//    0x435200, hold code addresses of its own). Its named addresses cut it into stretches, each
//    charged on every arrival one unit an instruction at the instruction's own address, a branch
//    and its delay slot one unit at the branch: the entry, the delay slots of the path choice
//    (0x1d0090) and of the id search's call (0x1d00a4), the re-checks, the table jumps and their
//    delay slots (0x1d0148, 0x1d1384); every instruction row, loop head, path and delay slot of
//    the fill blocks of slots 0 to 10, 12 and 13; the steps, paths, call returns and delay slots
//    that the fill block of slot 11 names; the shared store 0x1d12cc; the common ending's calls,
//    branch and delay slots; every clear block's entry, call, exit branch and the shared calls;
//    and every instruction of the exit. A delay slot entered alone runs its one instruction and
//    falls into the next address. A case-table word inside a stretch enters it there, charged
//    from that instruction on, its step run as from its first; a word outside the routine (or
//    not a multiple of 4) is a jump there with the registers and the frame as they are.
//  - Stretches whose instructions are not known one by one (the entry, the re-checks, the table
//    jumps, the clear blocks, the steps of the slot 11 block) are charged one unit for each of
//    their instructions on arrival; a copy loop inside a step of the slot 11 block, whose head is
//    not named, charges each further pass one unit at its stretch's first address.
//  - The id search's call stands at 0x1d00a0 (its delay slot at 0x1d00a4, the re-check from
//    0x1d00a8 on, where s0 takes its result).
//  - Where a clear block sets the size and its call's delay slot are not known, the block's own
//    stretch sets a0, a1 and (for an own call) a2, and a shared call (0x1d1518, 0x1d13fc,
//    0x1d1534) sets its size; the empty path's re-check compares with the slot read at the entry,
//    which is kept for it. The slot 11 block keeps the new and the old pairing flag in v1 and v0
//    and the 1 it compares them with in a0, as the slot 10 block does. Its test of word 10 of
//    the part list reads the word at 0x1d1df28 itself: s4 has been given back by then (the
//    delay slot at 0x1d100c), so it no longer holds 0x1d20000.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kFrameSize = 256;
// The save slots of the frame.
constexpr u32 kSaveS0 = 160, kSaveS1 = 176, kSaveS2 = 192, kSaveS3 = 208, kSaveS4 = 224, kSaveRa = 240;

// The setup screen's globals.
constexpr u32 kListOffset = 0x2100;  // s4; SetupPartList at s4 - 0x2100
constexpr u32 kCaseTableA = 0x004351C0, kCaseTableB = 0x00435200;
constexpr u32 kCheckData = 0xA43C;
constexpr u32 kSlot10Record = 0x00422740, kSlot11Record = 0x00422880, kRecordSize10 = 160, kFlag = 0x80;

// Exits and joins.
constexpr u32 kSearchCall = 0x001D00A0, kRecheck = 0x001D00A8, kTableJumpA = 0x001D0128;
constexpr u32 kEmptyPath = 0x001D12E8, kTableJumpB = 0x001D1364;
constexpr u32 kSharedStore = 0x001D12CC, kEnding = 0x001D12D0;
constexpr u32 kClearCall160 = 0x001D1518, kClearCall208 = 0x001D13FC, kClearCall144 = 0x001D1534;
constexpr u32 kExit = 0x001D1558, kExitRa = 0x001D155C, kExitS4 = 0x001D1560, kReturn = 0x001D1570,
              kLast = 0x001D1574;
// The block of slot 10 and the steps of slot 11's.
constexpr u32 kSlot10Block = 0x001D0A68, kSlot11Block = 0x001D0DA0, kSlot11End = 0x001D10F4;

// The call sites that are not known.
constexpr u32 kFilledRecheckSite = game::kParameters + 8, kFilledPartnerSite = game::kParameters + 16,
              kEmptyRecheckSite = game::kParameters + 24, kEmptyPartnerSite = game::kParameters + 32,
              kClear10FillSite = game::kParameters + 40, kClear10CheckSite = game::kParameters + 48,
              kClear11FillSite = game::kParameters + 56, kClear11CheckSite = game::kParameters + 64;

// The end of a fill block of the common family, by the way it ends.
enum class Ending { kNoTail, kDelayStore, kSharedStore, kFallStore };

// One fill block of the common family (slots 0 to 9, 12 and 13): its entry, the record pair's
// low half, the record size, the loop's bytes, the record's low half, its ending, and the
// registers that carry the doublewords of the byte-exact loop, the doubleword loop and the tail.
struct FillBlock {
  u32 entry, pair_low, size, loop_bytes, record_low;
  Ending ending;
  unsigned bytewise[4], doubleword[4], tail[2];

  u32 End() const {
    switch (ending) {
      case Ending::kNoTail: return entry + 0xD0;
      case Ending::kDelayStore: return entry + 0xF0;
      case Ending::kSharedStore: return entry + 0xEC;
      case Ending::kFallStore: return entry + 0xE8;
    }
    return entry;
  }
};

FillBlock Block(u32 slot) {
  switch (slot) {
    case 0:
      return {0x001D014C,           0x19A0,    160, 160, 0x1A40, Ending::kNoTail, {kA1, kA2, kA3, kT0},
              {kT2, kT3, kT4, kT5}, {kV0, kV0}};
    case 1:
      return {0x001D021C,           0x1AE0,    176, 160, 0x1B90, Ending::kDelayStore, {kA1, kA2, kA3, kT0},
              {kT2, kT3, kT4, kT5}, {kV0, kA1}};
    case 2:
      return {0x001D030C,           0x1C40,    192, 192, 0x1D00, Ending::kNoTail, {kT0, kT2, kT3, kT4},
              {kT5, kA1, kA2, kA3}, {kV0, kV0}};
    case 3:
      return {0x001D03DC,           0x1DC0,    208, 192, 0x1E90, Ending::kSharedStore, {kT0, kT2, kT3, kT4},
              {kT5, kA1, kA2, kA3}, {kT0, kT2}};
    case 4:
      return {0x001D04C8,           0x1F60,    144, 128, 0x1FF0, Ending::kDelayStore, {kT5, kA1, kA2, kA3},
              {kT0, kT2, kT3, kT4}, {kT5, kV0}};
    case 5:
      return {0x001D05B8,           0x2080,    208, 192, 0x2150, Ending::kDelayStore, {kA3, kT0, kT2, kT3},
              {kT4, kT5, kA1, kA2}, {kA3, kT0}};
    case 6:
      return {0x001D06A8,           0x2220,    144, 128, 0x22B0, Ending::kDelayStore, {kT4, kT5, kA1, kA2},
              {kA3, kT0, kT2, kT3}, {kT4, kT5}};
    case 7:
      return {0x001D0798,           0x2340,    144, 128, 0x23D0, Ending::kDelayStore, {kA2, kA3, kT0, kT2},
              {kT3, kT4, kT5, kA1}, {kA2, kA3}};
    case 8:
      return {0x001D0888,           0x2460,    144, 128, 0x24F0, Ending::kDelayStore, {kT3, kT4, kT5, kA1},
              {kA2, kA3, kT0, kT2}, {kT3, kT4}};
    case 9:
      return {0x001D0978,           0x2580,    144, 128, 0x2610, Ending::kDelayStore, {kA1, kA2, kA3, kT0},
              {kT2, kT3, kT4, kT5}, {kV0, kA1}};
    case 12:
      return {0x001D10F4,           0x2920,    144, 128, 0x29B0, Ending::kDelayStore, {kA1, kA2, kA3, kT0},
              {kT2, kT3, kT4, kT5}, {kV0, kA1}};
    default:
      return {0x001D11E4,           0x2A40,    176, 160, 0x2AF0, Ending::kFallStore, {kT0, kT2, kT3, kT4},
              {kT5, kA1, kA2, kA3}, {kT0, kT2}};
  }
}

// The fill block of the common family that holds t, if one does.
bool BlockAt(u32 t, FillBlock& out) {
  for (u32 slot = 0; slot < 14; ++slot) {
    if (slot == 10 || slot == 11) continue;
    const FillBlock b = Block(slot);
    if (t >= b.entry && t < b.End()) {
      out = b;
      return true;
    }
  }
  return false;
}

// The named offsets of a block of the family: its set-up, the delay slot of its path choice,
// both paths with their loop heads and delay slots, and its ending.
bool BlockNamed(const FillBlock& b, u32 o) {
  switch (o) {
    case 0x00: case 0x2C: case 0x30: case 0x34: case 0x84: case 0x88: case 0x8C: case 0x90: case 0x94:
    case 0xC4: case 0xC8:
      return true;
    case 0xCC: return b.ending == Ending::kNoTail;
    case 0xE8: return b.ending == Ending::kSharedStore;
    case 0xEC: return b.ending == Ending::kDelayStore;
    default: return false;
  }
}

bool Named(u32 t) {
  FillBlock b{};
  if (BlockAt(t, b)) return BlockNamed(b, t - b.entry);
  switch (t) {
    // Entry, filled path, table jump A.
    case game::kParameters: case 0x001D0090: case 0x001D0094: case 0x001D00A4: case kRecheck: case kTableJumpA:
    case 0x001D0148:
    // The fill block of slot 10.
    case kSlot10Block: case 0x001D0A80: case 0x001D0A84: case 0x001D0A98: case 0x001D0AE8: case 0x001D0AEC:
    case 0x001D0AF0: case 0x001D0AF4: case 0x001D0B08: case 0x001D0B38: case 0x001D0B3C: case 0x001D0B40:
    case 0x001D0B5C: case 0x001D0B60: case 0x001D0BB0: case 0x001D0BB4: case 0x001D0BB8: case 0x001D0BBC:
    case 0x001D0BEC: case 0x001D0BF0: case 0x001D0BF4: case 0x001D0BF8: case 0x001D0BFC: case 0x001D0C00:
    case 0x001D0C04: case 0x001D0C10: case 0x001D0C14: case 0x001D0C30: case 0x001D0C34: case 0x001D0C84:
    case 0x001D0C88: case 0x001D0C8C: case 0x001D0C90: case 0x001D0CC0: case 0x001D0CC4: case 0x001D0CC8:
    case 0x001D0CCC: case 0x001D0CD0: case 0x001D0CD4: case 0x001D0CD8: case 0x001D0CDC: case 0x001D0D04:
    case 0x001D0D08: case 0x001D0D58: case 0x001D0D5C: case 0x001D0D60: case 0x001D0D64: case 0x001D0D94:
    case 0x001D0D98: case 0x001D0D9C:
    // The fill block of slot 11.
    case kSlot11Block: case 0x001D0DBC: case 0x001D0E2C: case 0x001D0E78: case 0x001D0E98: case 0x001D0EF4:
    case 0x001D0F2C: case 0x001D0F30: case 0x001D0F34: case 0x001D0F38: case 0x001D0F3C: case 0x001D0F48:
    case 0x001D0F4C: case 0x001D0F6C: case 0x001D0FC8: case 0x001D1004: case 0x001D1008: case 0x001D100C:
    case 0x001D1010: case 0x001D1014: case 0x001D1040: case 0x001D109C: case 0x001D10D4: case 0x001D10F0:
    // The shared store and the common ending.
    case kSharedStore: case kEnding: case 0x001D12D4: case 0x001D12D8: case 0x001D12DC: case 0x001D12E0:
    case 0x001D12E4:
    // Empty path, table jump B.
    case kEmptyPath: case kTableJumpB: case 0x001D1384:
    // The clear blocks and their calls and exit branches.
    case 0x001D1388: case 0x001D1398: case 0x001D13A4: case 0x001D13AC: case 0x001D13B4: case 0x001D13C0:
    case 0x001D13C8: case 0x001D13D0: case 0x001D13E0: case 0x001D13F0: case kClearCall208: case 0x001D1404:
    case 0x001D140C: case 0x001D141C: case 0x001D142C: case 0x001D143C: case 0x001D144C: case 0x001D14B4:
    case kClearCall160: case 0x001D1520: case 0x001D1528: case kClearCall144: case 0x001D153C: case 0x001D1544:
    case 0x001D1550:
    // The exit.
    case kExit: case kExitRa: case kExitS4: case 0x001D1564: case 0x001D1568: case 0x001D156C: case kReturn:
    case kLast:
      return true;
    default:
      return false;
  }
}

// 32 bytes from the address in src to the address in dst as four doublewords through the
// registers r, both addresses advanced by 32: byte-exact through the unaligned pairs, or by
// plain doubleword loads and stores.
void BytewiseBlock(Context& c, unsigned src, unsigned dst, const unsigned (&r)[4]) {
  const u32 s = Lo(c, src), d = Lo(c, dst);
  for (u32 k = 0; k < 4; ++k) {
    c.gpr[r[k]] = lifted::LoadDoubleRight(s + 8 * k, lifted::LoadDoubleLeft(s + 8 * k + 7, c.gpr[r[k]]));
  }
  for (u32 k = 0; k < 4; ++k) {
    lifted::StoreLeft(d + 8 * k + 7, c.gpr[r[k]], 8);
    lifted::StoreRight(d + 8 * k, c.gpr[r[k]], 8);
  }
  Set(c, src, s + 32);
  Set(c, dst, d + 32);
}
void DoublewordBlock(Context& c, unsigned src, unsigned dst, const unsigned (&r)[4]) {
  const u32 s = Lo(c, src), d = Lo(c, dst);
  for (u32 k = 0; k < 4; ++k) c.gpr[r[k]] = R64(s + 8 * k);
  for (u32 k = 0; k < 4; ++k) W64(d + 8 * k, c.gpr[r[k]]);
  Set(c, src, s + 32);
  Set(c, dst, d + 32);
}
bool Differ(const Context& c, unsigned a, unsigned b) { return c.gpr[a] != c.gpr[b]; }

// One stretch of a fill block of the family, at offset o of b; the next address.
u32 BlockStep(Context& c, const FillBlock& b, u32 o) {
  const u32 e = b.entry;
  auto delay_store = [&] { lifted::StoreRight(Lo(c, kV1) + 8, c.gpr[b.tail[1]], 8); };
  switch (o) {
    case 0x00: {
      Set(c, kV0, Lo(c, kS0) << 2);
      Set(c, kV1, game::kHigh42);
      Set(c, kV0, Lo(c, kV0) + Lo(c, kS1));
      Set(c, kA1, R32(game::kNewBlock));
      Set(c, kA0, R32(Lo(c, kV0) + 36));
      Set(c, kV1, Lo(c, kV1) + b.pair_low);
      Set(c, kV1, Lo(c, kV1) + b.size);
      Set(c, kA0, Lo(c, kA0) + Lo(c, kA1));
      Set(c, kV0, (Lo(c, kA0) | Lo(c, kV1)) & 7);
      const bool aligned = Lo(c, kV0) == 0;
      Set(c, kV0, Lo(c, kA0) + b.loop_bytes);
      return e + (aligned ? 0x90 : 0x30);
    }
    case 0x2C:
      Set(c, kV0, Lo(c, kA0) + b.loop_bytes);
      return e + 0x30;
    case 0x30:
    case 0x90:
      Set(c, kS0, game::kHigh42);
      return e + o + 4;
    case 0x34:
      BytewiseBlock(c, kA0, kV1, b.bytewise);
      return Differ(c, kA0, kV0) ? e + 0x34 : e + 0x88;
    case 0x84:
      return e + 0x88;
    case 0x88:
      if (b.ending == Ending::kNoTail) {
        Set(c, kS0, Lo(c, kS0) + b.record_low);
        return kEnding;
      }
      return e + 0xC8;
    case 0x8C:
      if (b.ending == Ending::kNoTail) Set(c, kS0, Lo(c, kS0) + b.record_low);
      return e + 0x90;
    case 0x94:
      DoublewordBlock(c, kA0, kV1, b.doubleword);
      return Differ(c, kA0, kV0) ? e + 0x94 : e + 0xC8;
    case 0xC4:
      return e + 0xC8;
    case 0xC8: {
      if (b.ending == Ending::kNoTail) {
        Set(c, kS0, Lo(c, kS0) + b.record_low);
        return kEnding;
      }
      const u32 s = Lo(c, kA0), d = Lo(c, kV1);
      c.gpr[b.tail[0]] = lifted::LoadDoubleRight(s, lifted::LoadDoubleLeft(s + 7, c.gpr[b.tail[0]]));
      c.gpr[b.tail[1]] = lifted::LoadDoubleRight(s + 8, lifted::LoadDoubleLeft(s + 15, c.gpr[b.tail[1]]));
      lifted::StoreLeft(d + 7, c.gpr[b.tail[0]], 8);
      lifted::StoreRight(d, c.gpr[b.tail[0]], 8);
      lifted::StoreLeft(d + 15, c.gpr[b.tail[1]], 8);
      Set(c, kS0, Lo(c, kS0) + b.record_low);
      if (b.ending == Ending::kDelayStore) {
        delay_store();
        return kEnding;
      }
      return kSharedStore;
    }
    case 0xCC:
      Set(c, kS0, Lo(c, kS0) + b.record_low);
      return e + 0xD0;
    case 0xE8:
      Set(c, kS0, Lo(c, kS0) + b.record_low);
      return e + 0xEC;
    default:  // 0xEC
      delay_store();
      return e + 0xF0;
  }
}

}  // namespace

// The setup slot record builder: no arguments; its inputs are the setup screen's globals.
void F_001D0050(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kParameters;
  u32 entry_slot = 0;  // SetupPartSlot as read at the entry, for the empty path's re-check
  u32 outside = 0;
  auto jump = [&](u32 t) {
    if (entry.Jump(t, game::kParameters, game::kComparePanelCreate, Named, at)) return true;
    outside = t;
    return false;
  };
  auto sp = [&] { return Sp(c); };
  auto reload = [&](unsigned r, u32 slot) { c.gpr[r] = R64(sp() + slot); };
  auto menu_check_data = [&] { return R32(game::kDataWord) + kCheckData; };
  // The re-check sequence of one path, with its two constant registers and its call sites.
  auto recheck = [&](u32 p, unsigned table_reg, unsigned offset_reg, u32 site, u32 partner_site) {
    const u32 r = R32(game::kTreeSlot);
    if (r == p) return;
    Set(c, table_reg, game::kEntryTable);
    Set(c, offset_reg, kCheckData);
    CallArgs(c, site, game::kCheck, {r, R32(game::kDataWord) + Lo(c, offset_reg), Lo(c, table_reg), 0});
    const u32 again = R32(game::kTreeSlot);
    if (again == 10 || again == 11) {
      CallArgs(c, partner_site, game::kCheck, {again == 10 ? 11u : 10u, R32(game::kDataWord) + Lo(c, offset_reg),
                                         Lo(c, table_reg), 0});
    }
  };
  // A table jump: the slot read again, the exit for 14 or more, else the jump through the table.
  auto table_jump = [&](u32 table) -> bool {
    const u32 slot = R32(game::kPartSlot);
    if (slot >= 14) {
      at = kExit;
      return true;
    }
    Set(c, kV0, table);
    Set(c, kV1, table + (slot << 2));
    Set(c, kA0, R32(Lo(c, kV1)));
    return jump(Lo(c, kA0));
  };
  // The copies of the slot 11 block, whose loop heads are not named: each further pass one unit
  // at the stretch's first address.
  auto copy_loop = [&](bool bytewise, unsigned src, unsigned dst, unsigned end, const unsigned (&r)[4]) {
    for (bool first = true;; first = false) {
      if (!first) lifted::LoopHead(c, at);
      if (bytewise) {
        BytewiseBlock(c, src, dst, r);
      } else {
        DoublewordBlock(c, src, dst, r);
      }
      if (!Differ(c, src, end)) return;
    }
  };
  constexpr unsigned kT2T5[4] = {kT2, kT3, kT4, kT5};
  constexpr unsigned kA1T0[4] = {kA1, kA2, kA3, kT0};
  constexpr unsigned kV0T0[4] = {kV0, kA2, kA3, kT0};

  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kComparePanelCreate, Named));
    FillBlock block{};
    if (BlockAt(at, block)) {
      at = BlockStep(c, block, at - block.entry);
      continue;
    }
    switch (at) {
      // ---- entry and path choice ----
      case game::kParameters: {
        const u32 s = OpenFrame(c, kFrameSize);
        W64(s + kSaveS4, c.gpr[kS4]);
        W64(s + kSaveRa, c.gpr[kRa]);
        W64(s + kSaveS3, c.gpr[kS3]);
        W64(s + kSaveS2, c.gpr[kS2]);
        W64(s + kSaveS1, c.gpr[kS1]);
        W64(s + kSaveS0, c.gpr[kS0]);
        Set(c, kS4, game::kListBase);
        entry_slot = R32(game::kPartSlot);
        const u32 w = R32(Lo(c, kS4) - kListOffset + (entry_slot << 2));
        Set(c, kA0, R32(game::kNewBlock));
        at = w == 0xFFFFFFFF ? kEmptyPath : 0x001D0094;
        break;
      }
      case 0x001D0090:
        Set(c, kA0, R32(game::kNewBlock));
        at = 0x001D0094;
        break;
      // ---- filled path ----
      case 0x001D0094: {
        const u32 data = Lo(c, kA0);
        Set(c, kS1, data + 16);
        CallArgs(c, kSearchCall, game::kFindEntry, {data, 0, 3});
        at = kRecheck;
        break;
      }
      case 0x001D00A4:
        Set(c, kS1, Lo(c, kA0) + 16);
        at = kRecheck;
        break;
      case kRecheck:
        c.gpr[kS0] = c.gpr[kV0];
        recheck(R32(game::kPartSlot), kS2, kS3, kFilledRecheckSite, kFilledPartnerSite);
        at = kTableJumpA;
        break;
      case kTableJumpA:
        if (!table_jump(kCaseTableA)) {
          lifted::TailCall(c, outside);
          return;
        }
        break;
      case 0x001D0148:
        at = 0x001D014C;
        break;

      // ---- the fill block of slot 10 ----
      case kSlot10Block: {
        Set(c, kV0, game::kHigh42);
        Set(c, kA0, Lo(c, kV0) + 0x26A0);
        c.gpr[kV1] = c.gpr[kV0];
        Set(c, kA1, Lo(c, kA0) + 0xA0);
        Set(c, kV0, Lo(c, kA1) & 7);
        const bool aligned = Lo(c, kV0) == 0;
        c.gpr[kA2] = c.gpr[kSp];
        at = aligned ? 0x001D0AF4 : 0x001D0A84;
        break;
      }
      case 0x001D0A80:
        c.gpr[kA2] = c.gpr[kSp];
        at = 0x001D0A84;
        break;
      case 0x001D0A84:
      case 0x001D0AF4:
        Set(c, kT0, Lo(c, kA0) + 0x140);
        Set(c, kA3, R32(game::kNewBlock));
        Set(c, kA0, Lo(c, kS0) << 2);
        Set(c, kV0, Lo(c, kS1) + 0x24);
        Set(c, kT1, game::kHigh42);
        at = at == 0x001D0A84 ? 0x001D0A98 : 0x001D0B08;
        break;
      case 0x001D0A98:
        BytewiseBlock(c, kA1, kA2, kT2T5);
        at = Differ(c, kA1, kT0) ? 0x001D0A98 : 0x001D0AEC;
        break;
      case 0x001D0AE8:
        at = 0x001D0AEC;
        break;
      case 0x001D0AEC:
        Set(c, kV0, Lo(c, kA0) + Lo(c, kV0));
        at = 0x001D0B40;
        break;
      case 0x001D0AF0:
        Set(c, kV0, Lo(c, kA0) + Lo(c, kV0));
        at = 0x001D0AF4;
        break;
      case 0x001D0B08:
        DoublewordBlock(c, kA1, kA2, kT2T5);
        at = Differ(c, kA1, kT0) ? 0x001D0B08 : 0x001D0B3C;
        break;
      case 0x001D0B38:
        at = 0x001D0B3C;
        break;
      case 0x001D0B3C:
        Set(c, kV0, Lo(c, kA0) + Lo(c, kV0));
        at = 0x001D0B40;
        break;
      case 0x001D0B40: {
        Set(c, kV1, Lo(c, kV1) + 0x26A0);
        Set(c, kA0, R32(Lo(c, kV0)));
        Set(c, kV1, Lo(c, kV1) + 0xA0);
        Set(c, kA0, Lo(c, kA0) + Lo(c, kA3));
        Set(c, kV0, (Lo(c, kA0) | Lo(c, kV1)) & 7);
        const bool aligned = Lo(c, kV0) == 0;
        Set(c, kV0, Lo(c, kA0) + 0xA0);
        at = aligned ? 0x001D0BBC : 0x001D0B60;
        break;
      }
      case 0x001D0B5C:
        Set(c, kV0, Lo(c, kA0) + 0xA0);
        at = 0x001D0B60;
        break;
      case 0x001D0B60:
        BytewiseBlock(c, kA0, kV1, kA1T0);
        at = Differ(c, kA0, kV0) ? 0x001D0B60 : 0x001D0BB4;
        break;
      case 0x001D0BB0:
        at = 0x001D0BB4;
        break;
      case 0x001D0BB4:
      case 0x001D0BB8:
      case 0x001D0BF0:
        Set(c, kS0, Lo(c, kT1) + 0x2740);
        at = at == 0x001D0BB8 ? 0x001D0BBC : 0x001D0BF4;
        break;
      case 0x001D0BBC:
        DoublewordBlock(c, kA0, kV1, kT2T5);
        at = Differ(c, kA0, kV0) ? 0x001D0BBC : 0x001D0BF0;
        break;
      case 0x001D0BEC:
        at = 0x001D0BF0;
        break;
      case 0x001D0BF4:
      case 0x001D0F2C:
        c.gpr[kA0] = c.gpr[kS0];
        CallFrom(c, at, game::kCut);
        at += 8;
        break;
      case 0x001D0BF8:
      case 0x001D0F30:
        c.gpr[kA0] = c.gpr[kS0];
        at += 4;
        break;
      case 0x001D0BFC:
      case 0x001D0F34:
        Set(c, kA0, Lo(c, kS0) + 41);
        CallFrom(c, at, game::kCut);
        at += 8;
        break;
      case 0x001D0C00:
      case 0x001D0F38:
        Set(c, kA0, Lo(c, kS0) + 41);
        at += 4;
        break;
      case 0x001D0C04:
      case 0x001D0F3C: {
        Set(c, kV1, R8(Lo(c, kS0) + kFlag));
        Set(c, kA0, 1);
        const bool differ = Differ(c, kV1, kA0);
        Set(c, kV0, R8(sp() + kFlag));
        at = differ ? (at == 0x001D0C04 ? 0x001D0CCC : 0x001D1004) : at + 0x10;
        break;
      }
      case 0x001D0C10:
      case 0x001D0F48:
        Set(c, kV0, R8(sp() + kFlag));
        at += 4;
        break;
      case 0x001D0C14: {
        Set(c, kV1, game::kHigh42);
        c.gpr[kA0] = c.gpr[kS0];
        Set(c, kV1, Lo(c, kV1) + 0x27E0);
        Set(c, kV1, Lo(c, kV1) + 0xA0);
        Set(c, kV0, (Lo(c, kV1) | Lo(c, kA0)) & 7);
        const bool aligned = Lo(c, kV0) == 0;
        Set(c, kV0, Lo(c, kA0) + 0xA0);
        at = aligned ? 0x001D0C90 : 0x001D0C34;
        break;
      }
      case 0x001D0C30:
        Set(c, kV0, Lo(c, kA0) + 0xA0);
        at = 0x001D0C34;
        break;
      case 0x001D0C34:
        BytewiseBlock(c, kA0, kV1, kA1T0);
        at = Differ(c, kA0, kV0) ? 0x001D0C34 : 0x001D0C88;
        break;
      case 0x001D0C84:
        at = 0x001D0C88;
        break;
      case 0x001D0C88:
      case 0x001D0CC4:
      case 0x001D0D5C:
      case 0x001D0D98:
        reload(kRa, kSaveRa);
        at = kExitRa;
        break;
      case 0x001D0C8C:
      case 0x001D0CC8:
      case 0x001D0CD0:
      case 0x001D0D60:
      case 0x001D0D9C:
      case 0x001D1008:
        reload(kRa, kSaveRa);
        at += 4;
        break;
      case 0x001D0C90:
        DoublewordBlock(c, kA0, kV1, kT2T5);
        at = Differ(c, kA0, kV0) ? 0x001D0C90 : 0x001D0CC4;
        break;
      case 0x001D0CC0:
        at = 0x001D0CC4;
        break;
      case 0x001D0CCC:
      case 0x001D1004: {
        const bool differ = Differ(c, kV0, kA0);
        reload(kRa, kSaveRa);
        at = differ ? kExitRa : at + 8;
        break;
      }
      case 0x001D0CD4:
      case 0x001D100C: {
        const bool nonzero = c.gpr[kV1] != 0;
        reload(kS4, kSaveS4);
        at = nonzero ? kExitS4 : at + 8;
        break;
      }
      case 0x001D0CD8:
      case 0x001D1010:
        reload(kS4, kSaveS4);
        at += 4;
        break;
      case 0x001D0CDC: {
        Set(c, kA0, R32(game::kDataWord));
        Set(c, kV1, 0x8000);
        Set(c, kV0, game::kHigh42);
        Set(c, kV0, Lo(c, kV0) + 0x27E0);
        Set(c, kA0, Lo(c, kV1) + Lo(c, kA0));
        Set(c, kA1, Lo(c, kV0) + 0xA0);
        Set(c, kV1, Lo(c, kA0) + 0xB70);
        Set(c, kV0, (Lo(c, kA1) | Lo(c, kV1)) & 7);
        const bool aligned = Lo(c, kV0) == 0;
        Set(c, kA0, Lo(c, kA0) + 0xC10);
        at = aligned ? 0x001D0D64 : 0x001D0D08;
        break;
      }
      case 0x001D0D04:
        Set(c, kA0, Lo(c, kA0) + 0xC10);
        at = 0x001D0D08;
        break;
      case 0x001D0D08:
        BytewiseBlock(c, kV1, kA1, kV0T0);
        at = Differ(c, kV1, kA0) ? 0x001D0D08 : 0x001D0D5C;
        break;
      case 0x001D0D58:
        at = 0x001D0D5C;
        break;
      case 0x001D0D64:
        DoublewordBlock(c, kV1, kA1, kT2T5);
        at = Differ(c, kV1, kA0) ? 0x001D0D64 : 0x001D0D98;
        break;
      case 0x001D0D94:
        at = 0x001D0D98;
        break;

      // ---- the fill block of slot 11 ----
      case kSlot11Block:
        Set(c, kA1, kSlot11Record);
        c.gpr[kA2] = c.gpr[kSp];
        at = (Lo(c, kA1) & 7) == 0 ? 0x001D0E2C : 0x001D0DBC;
        break;
      case 0x001D0DBC:
      case 0x001D0E2C:
        Set(c, kT0, kSlot11Record + kRecordSize10);
        copy_loop(at == 0x001D0DBC, kA1, kA2, kT0, kT2T5);
        at = 0x001D0E78;
        break;
      case 0x001D0E78: {
        const u32 offset = R32(Lo(c, kS1) + 36 + (Lo(c, kS0) << 2));
        Set(c, kA0, R32(game::kNewBlock) + offset);
        Set(c, kV1, kSlot11Record);
        const bool aligned = ((Lo(c, kA0) | Lo(c, kV1)) & 7) == 0;
        Set(c, kV0, Lo(c, kA0) + kRecordSize10);
        at = aligned ? 0x001D0EF4 : 0x001D0E98;
        break;
      }
      case 0x001D0E98:
      case 0x001D0EF4:
        if (at == 0x001D0E98) {
          copy_loop(true, kA0, kV1, kV0, kA1T0);
        } else {
          copy_loop(false, kA0, kV1, kV0, kT2T5);
        }
        Set(c, kS0, kSlot11Record);
        at = 0x001D0F2C;
        break;
      case 0x001D0F4C: {
        c.gpr[kA0] = c.gpr[kS0];
        Set(c, kV1, kSlot10Record);
        const bool aligned = ((Lo(c, kV1) | Lo(c, kA0)) & 7) == 0;
        Set(c, kV0, Lo(c, kA0) + kRecordSize10);
        at = aligned ? 0x001D0FC8 : 0x001D0F6C;
        break;
      }
      case 0x001D0F6C:
      case 0x001D0FC8:
        if (at == 0x001D0F6C) {
          copy_loop(true, kA0, kV1, kV0, kA1T0);
        } else {
          copy_loop(false, kA0, kV1, kV0, kT2T5);
        }
        reload(kRa, kSaveRa);
        at = kExitRa;
        break;
      case 0x001D1014: {
        Set(c, kV1, R32(game::kDataWord) + 0x8AD0);
        Set(c, kA1, kSlot10Record);
        Set(c, kA0, Lo(c, kV1) + kRecordSize10);
        const bool aligned = ((Lo(c, kA1) | Lo(c, kV1)) & 7) == 0;
        at = aligned ? 0x001D109C : 0x001D1040;
        break;
      }
      case 0x001D1040:
      case 0x001D109C:
        if (at == 0x001D1040) {
          copy_loop(true, kV1, kA1, kA0, kV0T0);
        } else {
          copy_loop(false, kV1, kA1, kA0, kT2T5);
        }
        at = 0x001D10D4;
        break;
      case 0x001D10D4:
        // s4 was given back at 0x1d100c: word 10 of the list at its own address.
        if (R32(game::kListBase - kListOffset + 40) != 0xFFFFFFFF) {
          reload(kRa, kSaveRa);
          at = kExitRa;
          break;
        }
        Set(c, kA0, game::kHigh42 + 0x2740);
        Set(c, kA1, 0);
        at = kClearCall160;
        break;
      case 0x001D10F0:
        Set(c, kA0, Lo(c, kA0) + 0x2740);
        at = kSlot11End;
        break;

      // ---- the shared store, the common ending ----
      case kSharedStore:
        lifted::StoreRight(Lo(c, kV1) + 8, c.gpr[kT2], 8);
        at = kEnding;
        break;
      case kEnding:
      case 0x001D12D8:
        Set(c, kA0, Lo(c, kS0) + (at == kEnding ? 0 : 41));
        CallFrom(c, at, game::kCut);
        at += 8;
        break;
      case 0x001D12D4:
      case 0x001D12DC:
        Set(c, kA0, Lo(c, kS0) + (at == 0x001D12D4 ? 0 : 41));
        at += 4;
        break;
      case 0x001D12E0:
        reload(kRa, kSaveRa);
        at = kExitRa;
        break;
      case 0x001D12E4:
        reload(kRa, kSaveRa);
        at = kEmptyPath;
        break;

      // ---- empty path ----
      case kEmptyPath:
        recheck(entry_slot, kS0, kS1, kEmptyRecheckSite, kEmptyPartnerSite);
        at = kTableJumpB;
        break;
      case kTableJumpB:
        if (!table_jump(kCaseTableB)) {
          lifted::TailCall(c, outside);
          return;
        }
        break;
      case 0x001D1384:
        at = 0x001D1388;
        break;

      // ---- the clear blocks ----
      case 0x001D1388: PutArgs(c, {0x00421A40, 0}); at = kClearCall160; break;
      case 0x001D1398: PutArgs(c, {0x00421B90, 0, 176}); at = 0x001D13A4; break;
      case 0x001D13B4: PutArgs(c, {0x00421D00, 0, 192}); at = 0x001D13C0; break;
      case 0x001D13D0: PutArgs(c, {0x00421E90, 0}); at = kClearCall208; break;
      case 0x001D13E0: PutArgs(c, {0x00421FF0, 0}); at = kClearCall144; break;
      case 0x001D13F0: PutArgs(c, {0x00422150, 0}); at = kClearCall208; break;
      case 0x001D140C: PutArgs(c, {0x004222B0, 0}); at = kClearCall144; break;
      case 0x001D141C: PutArgs(c, {0x004223D0, 0}); at = kClearCall144; break;
      case 0x001D142C: PutArgs(c, {0x004224F0, 0}); at = kClearCall144; break;
      case 0x001D143C: PutArgs(c, {0x00422610, 0}); at = kClearCall144; break;
      case 0x001D1528: PutArgs(c, {0x004229B0, 0}); at = kClearCall144; break;
      case 0x001D1544: PutArgs(c, {0x00422AF0, 0, 176}); at = 0x001D1550; break;
      case 0x001D144C:
      case 0x001D14B4: {
        // Slots 10 and 11: the partner's record cleared or its check re-run while the slot's
        // pairing flag is set, then the slot's own record through the shared call.
        const bool ten = at == 0x001D144C;
        const u32 own = ten ? kSlot10Record : kSlot11Record, partner = ten ? kSlot11Record : kSlot10Record;
        if (R8(own + kFlag) != 0) {
          const u32 w = R32(Lo(c, kS4) - kListOffset + (ten ? 44 : 40));
          if (w == 0xFFFFFFFF) {
            CallArgs(c, ten ? kClear10FillSite : kClear11FillSite, game::kFill, {partner, 0, kRecordSize10});
          } else {
            CallArgs(c, ten ? kClear10CheckSite : kClear11CheckSite, game::kCheck,
                     {ten ? 11u : 10u, menu_check_data(), game::kEntryTable, 0});
          }
        }
        PutArgs(c, {own, 0});
        at = kClearCall160;
        break;
      }
      case 0x001D13A4:
      case 0x001D13C0:
      case 0x001D1550:
        CallFrom(c, at, game::kFill);
        at += 8;
        break;
      case kClearCall160:
      case kClearCall208:
      case kClearCall144:
        Set(c, kA2, at == kClearCall160 ? 160 : at == kClearCall208 ? 208 : 144);
        CallFrom(c, at, game::kFill);
        at += 8;
        break;
      case 0x001D13AC:
      case 0x001D13C8:
      case 0x001D1404:
      case 0x001D1520:
      case 0x001D153C:
        reload(kRa, kSaveRa);
        at = kExitRa;
        break;

      // ---- the exit ----
      case kExit: reload(kRa, kSaveRa); at = kExitRa; break;
      case kExitRa: reload(kS4, kSaveS4); at = kExitS4; break;
      case kExitS4: reload(kS3, kSaveS3); at += 4; break;
      case 0x001D1564: reload(kS2, kSaveS2); at += 4; break;
      case 0x001D1568: reload(kS1, kSaveS1); at += 4; break;
      case 0x001D156C: reload(kS0, kSaveS0); at += 4; break;
      case kReturn:
        CloseFrame(c, kFrameSize);
        return;
      default:  // kLast: sp given back, then on into the routine that follows
        CloseFrame(c, kFrameSize);
        lifted::TailCall(c, game::kComparePanelCreate);
        return;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D0050, F_001D0050, nullptr, 5416},
};
