// The machine part routines of the menus (guest 0x20c2b0-0x20fa67): the part list copy and its
// empty-slot mask, the slot part record copy with the paired slots 10 and 11, the missing-entry
// check with its error dialog, the slot totals and the slot rule test, the part detail lookup and
// the detail total, the single-part values of the record list screen, the bit count and the empty
// routine, the gradient palette builder, and the parameter row formatters of part kinds 0 to 14.
//
// How these functions are written:
//  - The slot part record copy is in the per-instruction form. Its entry, the empty instruction
//    after its jump (0x20c310), the 14 slot groups, the three shared remainders (0x20c608,
//    0x20c794, 0x20cf08) and the empty instruction after the last return (0x20cf2c) cut it into
//    stretches, each charged on every arrival, one unit for each of its instructions at its own
//    address. A table word inside a stretch enters it there (charged from that instruction, its
//    step run as from its first); 0x20c310 runs on into slot 0's group; 0x20cf2c continues at
//    0x20cf30 through the dispatcher; a word outside the routine is a jump there. The 32-byte
//    step loops have no named head: each further pass charges one unit at the group's address.
//    The group keeps the source record in t2, the destination record in t3 and the end in t4 (a
//    shared remainder entered through the table copies 16 bytes from t2 to t3); the four
//    doublewords of a step pass through v0, v1, a0 and a1; the mode is kept in a3.
//  - The 19 row formatters that jump through a line table (0x20dff8 ... 0x20f8d8) are in the
//    per-instruction form, one scheme for all: the entry, the line blocks and the exit that a
//    line index past the table takes cut each into stretches, charged on every arrival as above;
//    a block's step prints its line (or ends the part) and runs the common return, whose
//    instructions (from the exit's second instruction to the routine's end) are charged with it.
//    The table word is loaded into a0 (as rows 1 and 2 state it for their own); a word inside the
//    entry's stretch runs the entry's register moves, the bound test and the jump again with it,
//    on the frame already open (the frame and the saves are made once). A word outside the
//    routine is a jump there with the frame and the saved registers given back first.
//  - The formatters keep ra and the saved registers in the game's frame slots and reload them
//    from there on the return.
//  - The single-part ratio 0x20da38 divides by the low word of a0 and traps on a0 = 0 (the whole
//    register); a register whose low word alone is 0 stops the run as an unknown case (its high
//    word as the index): the quotient of a division by 0 is not known.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// MachinePartList word s and MachinePartPointers entry s.
u32 L(u32 list, u32 s) { return R32(list + 4 * s); }
u32 P(u32 pointers, u32 s) { return R32(pointers + 4 * s); }

}  // namespace

// ---- the part list ----

// Copies the 14 words of the part list at a0 into the list at a1.
void F_0020C2B0(lifted::Context& c) {
  const u32 from = Lo(c, kA0), to = Lo(c, kA1);
  u32 w = 0;
  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, 0x0020C2B8);
    w = R32(from + 4 * i);
    W32(to + 4 * i, w);
  }
  Set(c, kV0, w);
  Set(c, kV1, kNone);
}

// The mask of the required slots 0-7 that are empty (slot 4 only where slot 3's type needs it).
void F_0020D0A0(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const u32 p3 = R32(pointers + 12);
  const u32 w0 = L(list, 0);
  const u32 t = R8(p3 + 136);
  u32 mask = w0 == kNone ? 1 : 0;
  for (u32 i = 1; i < 4; ++i) {
    if (L(list, i) == kNone) mask |= 1u << i;
  }
  if (t != 3 && t != 4 && L(list, 3) != kNone && L(list, 4) == kNone) mask |= 0x10;
  for (u32 i = 5; i < 8; ++i) {
    if (L(list, i) == kNone) mask |= 1u << i;
  }
  Set(c, kV0, mask);
}

// ---- the slot totals and the slot rules ----

namespace {

// The slot-12 rule: slot 12 stays out for part 15 with slot-3 part 23, and for part 19 with
// slot-3 part 22 or 23.
bool SlotTwelveClosed(u32 list) {
  const u32 w = L(list, 12);
  if (w == 15) return L(list, 3) == 23;
  if (w == 19) return L(list, 3) - 22 < 2;
  return false;
}

// The slot-4 rule of the totals that apply it.
bool SlotFourCounts(u32 list, u32 type3) {
  if (type3 - 3 < 2) return false;
  return L(list, 3) != kNone && L(list, 4) != kNone;
}

u32 Field16(u32 pointers, u32 s, u32 offset) { return R16(P(pointers, s) + offset); }

}  // namespace

// u16 +130 plus u16 +132 of the parts in slots 0-3.
void F_0020D168(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  u32 total = 0;
  for (u32 s = 0; s < 4; ++s) {
    if (L(list, s) == kNone) continue;
    total += Field16(pointers, s, 130) + Field16(pointers, s, 132);
  }
  Set(c, kV0, total);
}

// u16 +128 of the parts in slots 0-3.
void F_0020D580(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  u32 total = 0;
  for (u32 s = 0; s < 4; ++s) {
    if (L(list, s) != kNone) total += Field16(pointers, s, 128);
  }
  Set(c, kV0, total);
}

// u16 +116 of the parts in every slot but 6, under the slot-4, slot-11 (on slot 10's byte),
// slot-12 and sub-type rules.
void F_0020D398(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const u32 h = R8(P(pointers, 2) + 136);
  u32 total = 0;
  for (u32 s = 0; s < 14; ++s) {
    if (s == 6) continue;
    if (s == 3) {
      const u32 t = R8(P(pointers, 3) + 136);
      if (L(list, 3) != kNone) total += Field16(pointers, 3, 116);
      if (SlotFourCounts(list, t)) total += Field16(pointers, 4, 116);
      continue;
    }
    if (s == 4) continue;
    if (s == 11) {
      if (L(list, 11) != kNone && R8(P(pointers, 10) + 128) != 1) total += Field16(pointers, 11, 116);
      continue;
    }
    if (s == 12) {
      if (SlotTwelveClosed(list) || h != 0 || L(list, 12) == kNone) continue;
      total += Field16(pointers, 12, 116);
      continue;
    }
    if (s == 13) {
      if (L(list, 13) != kNone && h == 0) total += Field16(pointers, 13, 116);
      continue;
    }
    if (L(list, s) != kNone) total += Field16(pointers, s, 116);
  }
  Set(c, kV0, total);
}

// u16 +114 of the parts in slots 2, 9, 12 and 13, under the slot-12 and sub-type rules.
void F_0020D5F0(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const u32 h = R8(P(pointers, 2) + 136);
  u32 total = 0;
  if (L(list, 2) != kNone) total += Field16(pointers, 2, 114);
  if (L(list, 9) != kNone) total += Field16(pointers, 9, 114);
  if (!SlotTwelveClosed(list) && h == 0 && L(list, 12) != kNone) total += Field16(pointers, 12, 114);
  if (L(list, 13) != kNone && h == 0) total += Field16(pointers, 13, 114);
  Set(c, kV0, total);
}

// u16 +114 of the parts in every slot (slot 3 when a2 is not 0), under the slot-11 (on slot 11's
// own byte), slot-12 and sub-type rules.
void F_0020D6C0(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const bool with_three = c.gpr[kA2] != 0;
  const u32 h = R8(P(pointers, 2) + 136);
  u32 total = 0;
  for (u32 s = 0; s < 14; ++s) {
    if (s == 3 && !with_three) continue;
    if (s == 11) {
      if (L(list, 11) != kNone && R8(P(pointers, 11) + 128) != 1) total += Field16(pointers, 11, 114);
      continue;
    }
    if (s == 12) {
      if (SlotTwelveClosed(list) || h != 0 || L(list, 12) == kNone) continue;
      total += Field16(pointers, 12, 114);
      continue;
    }
    if (s == 13) {
      if (L(list, 13) != kNone && h == 0) total += Field16(pointers, 13, 114);
      continue;
    }
    if (L(list, s) != kNone) total += Field16(pointers, s, 114);
  }
  Set(c, kV0, total);
}

// s32 +36 of the parts in every slot, under the slot-4 and slot-11 (on slot 10's byte) rules.
void F_0020D898(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  u32 total = 0;
  for (u32 s = 0; s < 14; ++s) {
    if (s == 3) {
      const u32 t = R8(P(pointers, 3) + 136);
      if (L(list, 3) != kNone) total += R32(P(pointers, 3) + 36);
      if (SlotFourCounts(list, t)) total += R32(P(pointers, 4) + 36);
      continue;
    }
    if (s == 4) continue;
    if (s == 11) {
      if (L(list, 11) != kNone && R8(P(pointers, 10) + 128) != 1) total += R32(P(pointers, 11) + 36);
      continue;
    }
    if (L(list, s) != kNone) total += R32(P(pointers, s) + 36);
  }
  Set(c, kV0, total);
}

// 1 when slot a0 may hold a part, 0 when slot 3's type closes slot 4 or the slot-12 rule closes
// slot 12 (a1 = pointer array, a2 = part list).
void F_0020DF60(lifted::Context& c) {
  const u64 k = c.gpr[kA0];
  const u32 pointers = Lo(c, kA1), list = Lo(c, kA2);
  u32 usable = 1;
  if (k == 4) {
    if (L(list, 3) != kNone) usable = R8(P(pointers, 3) + 136) - 3 < 2 ? 0 : 1;
  } else if (k == 12) {
    const u32 w = L(list, 12);
    if (w == 19 && L(list, 3) - 22 < 2) {
      usable = 0;
    } else if (w == 15) {
      usable = L(list, 3) != 23 ? 1 : 0;
    }
  }
  Set(c, kV0, usable);
}

// ---- the part detail lookup and the detail total ----

namespace {

// The guest address of the PartDetailRecord table (the word at gp - 19740).
u32 DetailTable(const Context& c) { return R32(Lo(c, kGp) - 19740); }

}  // namespace

// u16 +26 of the PartDetailRecord with index a0.
void F_0020DF48(lifted::Context& c) { Set(c, kV0, R16(DetailTable(c) + (Lo(c, kA0) << 7) + 26)); }

// The detail total of slots 8 to 12 and of the slot-2 part, with the direct fields of slots 13
// and 2, under the slot-12 and sub-type rules.
void F_0020D200(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  Frame frame(c, 96);
  auto detail = [&](u32 ret, u32 index) {
    CallArgs(c, ret - 8, game::kItemValue, {index});
    return Lo(c, kV0);
  };
  const u32 h = R8(P(pointers, 2) + 136);
  u32 total = 0;
  if (L(list, 8) != kNone) total = detail(0x0020D24C, R16(P(pointers, 8) + 132));
  if (L(list, 9) != kNone) total += detail(0x0020D268, R16(P(pointers, 9) + 136));
  if (L(list, 10) != kNone) total += detail(0x0020D284, R16(P(pointers, 10) + 132));
  if (L(list, 11) != kNone) total += detail(0x0020D2A0, R16(P(pointers, 11) + 132));
  const u32 w = L(list, 12);
  const bool closed = (w == 19 && L(list, 3) - 22 < 2) || (w == 15 && L(list, 3) == 23) || w == kNone;
  if (!closed && h == 0) total += detail(0x0020D2F8, R16(P(pointers, 12) + 132));
  if (h == 0 && L(list, 13) != kNone) total += R16(P(pointers, 13) + 138);
  const u32 b = R8(P(pointers, 2) + 136);
  if ((b & 1) != 0) {
    total += detail(0x0020D338, R16(P(pointers, 2) + 156));
  } else if ((b & 2) != 0) {
    total += R16(P(pointers, 2) + 166);
  }
  Set(c, kV0, total);
  Set(c, kV1, b);
}

// ---- the single-part values of the record list screen ----

// u16 +144 + u16 +146 + u16 +142 of the slot-3 part (a0 = pointer array).
void F_0020D378(lifted::Context& c) {
  const u32 p = P(Lo(c, kA0), 3);
  Set(c, kV0, R16(p + 144) + R16(p + 146) + R16(p + 142));
}

// 1000 × (u16 +128 of the slot-4 part ÷ a0), the quotient truncated first.
void F_0020DA38(lifted::Context& c) {
  const u32 p = P(Lo(c, kA1), 4);
  if (c.gpr[kA0] == 0) lifted::Trap(0x0020DA40);
  const i32 x = static_cast<i32>(R16(p + 128));
  const i32 d = SLo(c, kA0);
  // A divisor whose low word is 0 in a register that is not: the quotient is not known.
  if (d == 0) lifted::UnknownCase(0x0020DA38, static_cast<u32>(c.gpr[kA0] >> 32));
  const i32 q = x / d;
  c.lo = S32(static_cast<u32>(q));
  c.hi = S32(static_cast<u32>(x % d));
  Set(c, kV0, static_cast<u32>(q) * 1000u);
}

// The weighted sum of a kind-5 record: its four group floats, 100 × u8 +130, less 10 × the sum of
// the groups' +12 halfwords, in EE single precision, truncated.
void F_0020DA98(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  u32 a = FloatAdd(R32(r + 144), R32(r + 160));
  a = FloatAdd(a, R32(r + 176));
  a = FloatAdd(a, R32(r + 192));
  const u32 cc = FloatFromInt(100u * R8(r + 130));
  const u32 e = FloatAdd(cc, a);
  const u32 s = static_cast<u32>(RS16(r + 156) + RS16(r + 204) + RS16(r + 188) + RS16(r + 172));
  const u32 f = FloatFromInt(10u * s);
  const u32 g = FloatSub(e, f);
  c.fpr[0] = g;
  Set(c, kV0, IntFromFloat(g));
}

// The mean of u16 +128 and +130 of a kind-7 record, rounded down, minus 3617.
void F_0020DB10(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 sum = static_cast<i32>(R16(r + 128) + R16(r + 130));
  Set(c, kV0, static_cast<u32>((sum >> 1) - 3617));
}

namespace {

// A slot-10/11 part that counts in the maximum and the flag value: filled, u8 +129 = 1.
bool Qualifies(u32 list, u32 pointers, u32 s) { return L(list, s) != kNone && R8(P(pointers, s) + 129) == 1; }

}  // namespace

// The largest f32 +144 of slot 0's part and of the qualifying slot-10/11 parts, truncated.
void F_0020DB28(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const u32 a = R32(P(pointers, 0) + 144);
  const u32 b = Qualifies(list, pointers, 10) ? R32(P(pointers, 10) + 144) : 0;
  const u32 cc = Qualifies(list, pointers, 11) ? R32(P(pointers, 11) + 144) : 0;
  u32 pick;
  if (FloatAbove(a, b)) {
    pick = FloatAbove(a, cc) ? a : cc;
  } else {
    pick = FloatAbove(b, cc) ? b : cc;
  }
  c.fpr[0] = pick;
  Set(c, kV0, IntFromFloat(pick));
}

// 100, 150 or 200 from bits 1 and 2 of slot 0's byte +143 and bit 2 of the qualifying slot-10/11
// parts' byte +156.
void F_0020DBE0(lifted::Context& c) {
  const u32 list = Lo(c, kA0), pointers = Lo(c, kA1);
  const u32 f = R8(P(pointers, 0) + 143);
  u32 base = 50;
  if ((f & 4) != 0 || (Qualifies(list, pointers, 10) && (R8(P(pointers, 10) + 156) & 4) != 0) ||
      (Qualifies(list, pointers, 11) && (R8(P(pointers, 11) + 156) & 4) != 0)) {
    base = 100;
  }
  Set(c, kV0, base + ((f & 2) != 0 ? 100 : 50));
}

// ---- the bit count and the empty routine ----

// The number of set bits of a0's low word.
void F_0020DA60(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  u32 count = 0;
  for (u32 i = 0; i < 32; ++i) {
    lifted::LoopHead(c, 0x0020DA68);
    count += (w >> i) & 1;
  }
  Set(c, kV0, count);
  Set(c, kV1, 0);
}

// A bare return.
void F_0020DA90(lifted::Context&) {}

// ---- the slot part record copy ----

namespace {

constexpr u32 kCopyJumpSlot = 0x0020C310, kCopyLast = 0x0020CF2C;
constexpr u32 kRemainderA = 0x0020C608, kRemainderB = 0x0020C794, kRemainderC = 0x0020CF08;

// Slot k's group: its address, its 32-byte steps and its remainder (0 none, 1 its own, else the
// shared one it runs on into).
struct SlotGroup {
  u32 address, steps, remainder;
};
SlotGroup Group(u32 k) {
  switch (k) {
    case 0: return {0x0020C314, 5, 0};
    case 1: return {0x0020C3CC, 5, 1};
    case 2: return {0x0020C4A0, 6, 0};
    case 3: return {0x0020C558, 6, kRemainderA};
    case 4: return {0x0020C62C, 4, kRemainderC};
    case 5: return {0x0020C6E4, 6, kRemainderB};
    case 6: return {0x0020C7B8, 4, kRemainderA};
    case 7: return {0x0020C870, 4, kRemainderC};
    case 8: return {0x0020C928, 4, kRemainderB};
    case 9: return {0x0020C9E0, 4, kRemainderA};
    case 10: return {0x0020CA98, 5, 0};
    case 11: return {0x0020CC20, 5, 0};
    case 12: return {0x0020CDA0, 4, kRemainderA};
    default: return {0x0020CE58, 5, kRemainderC};
  }
}
// The slot whose group starts at t, or 14.
u32 GroupAt(u32 t) {
  u32 k = 0;
  while (k < 14 && Group(k).address != t) ++k;
  return k;
}

bool CopyNamed(u32 t) {
  if (t == game::kCheck || t == kCopyJumpSlot || t == kRemainderA || t == kRemainderB || t == kRemainderC ||
      t == kCopyLast) {
    return true;
  }
  return GroupAt(t) < 14;
}

// An unaligned doubleword load (LDL/LDR pair) and store (SDL/SDR pair).
u64 LoadUnaligned(u32 a) { return lifted::LoadDoubleLeft(a + 7, lifted::LoadDoubleRight(a, 0)); }

// The doublewords of one step pass through v0, v1, a0 and a1.
void KeepStep(Context& c, const u64 (&d)[4]) {
  c.gpr[kV0] = d[0];
  c.gpr[kV1] = d[1];
  c.gpr[kA0] = d[2];
  c.gpr[kA1] = d[3];
}

// The 32-byte steps from t2 to t3 up to t4, aligned or unaligned; each further pass charges one
// unit at head.
void CopySteps(Context& c, u32 head) {
  u32 s = Lo(c, kT2), d = Lo(c, kT3);
  const u32 end = Lo(c, kT4);
  const bool aligned = ((s | d) & 7) == 0;
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, head);
    u64 v[4];
    for (u32 i = 0; i < 4; ++i) v[i] = aligned ? R64(s + 8 * i) : LoadUnaligned(s + 8 * i);
    for (u32 i = 0; i < 4; ++i) {
      if (aligned) {
        W64(d + 8 * i, v[i]);
      } else {
        StoreUnaligned(d + 8 * i, v[i]);
      }
    }
    KeepStep(c, v);
    s += 32;
    d += 32;
    Set(c, kT2, s);
    Set(c, kT3, d);
    if (s == end) break;
  }
}

// The 16-byte remainder from t2 to t3, in the unaligned forms.
void CopyRemainder(Context& c) {
  const u32 s = Lo(c, kT2), d = Lo(c, kT3);
  const u64 v0 = LoadUnaligned(s), v1 = LoadUnaligned(s + 8);
  StoreUnaligned(d, v0);
  StoreUnaligned(d + 8, v1);
  c.gpr[kV0] = v0;
  c.gpr[kV1] = v1;
}

// Record of slot k from the source array (t1) to the destination array (a2): the steps only.
void CopyRecord(Context& c, u32 head, u32 k, u32 steps) {
  const u32 d = R32(Lo(c, kA2) + 4 * k);
  const u32 s = R32(Lo(c, kT1) + 4 * k);
  Set(c, kT3, d);
  Set(c, kT2, s);
  Set(c, kT4, s + 32 * steps);
  CopySteps(c, head);
}

}  // namespace

// Copies slot a0's part record from the pointer array a1 to the array a2; slots 10 and 11 also
// copy their partner under the pair mode a3 and the copied record's byte +128.
void F_0020C2E0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kCheck;
  for (;;) {
    const u32 to = NextNamed(at, game::kPartCheck, CopyNamed);
    entry.Charge(c, at, to);
    if (at == game::kCheck) {
      Set(c, kA3, static_cast<u32>(static_cast<i32>(Lo(c, kA3) << 24) >> 24));
      Set(c, kT1, Lo(c, kA1));
      if (c.gpr[kA0] >= 14) {
        Set(c, kV0, 0);
        return;
      }
      Set(c, kT0, Lo(c, kA0) * 4);
      const u32 target = R32(game::kSlotTable + Lo(c, kT0));
      Set(c, kA0, target);
      if (!entry.Jump(target, game::kCheck, game::kPartCheck, CopyNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == kCopyJumpSlot) {
      at = Group(0).address;
      continue;
    }
    if (at == kCopyLast) {
      lifted::TailCall(c, game::kPartCheck);
      return;
    }
    if (at == kRemainderA || at == kRemainderB || at == kRemainderC) {
      CopyRemainder(c);
      return;
    }
    const u32 k = GroupAt(at);
    const SlotGroup g = Group(k);
    CopyRecord(c, g.address, k, g.steps);
    if (g.remainder == 1) {
      CopyRemainder(c);
    } else if (g.remainder != 0) {
      // On into the shared remainder (the groups right before one fall through to it).
      at = g.remainder;
      continue;
    }
    const i32 mode = SLo(c, kA3);
    if (k == 10) {
      const u32 b = R8(R32(Lo(c, kA2) + 40) + 128);
      if ((b == 1 && mode == 1) || mode == 2) CopyRecord(c, g.address, 11, 5);
    } else if (k == 11) {
      const u32 b = R8(R32(Lo(c, kA2) + 44) + 128);
      if (b == 1 && mode != 0) CopyRecord(c, g.address, 10, 5);
    }
    return;
  }
}

// ---- the missing-entry check ----

namespace {

constexpr u32 kDialogTextArg = 0x00440CF0;

}  // namespace

// 1 when a0 is not -1; for -1, 0, after the sound 1017 and the error dialog of message record 8
// when the low byte of a1 asks for it.
void F_0020CF30(lifted::Context& c) {
  if (c.gpr[kA0] != ~0ull) {
    Set(c, kV0, 1);
    return;
  }
  if ((Lo(c, kA1) & 0xFF) == 0) {
    Set(c, kV0, 0);
    return;
  }
  Frame frame(c, 160);
  const u32 sp = frame.Sp();
  PlaySound(c, 0x0020CF5C, 1017);
  W8(game::kNoticeByte, 0);
  CallArgs(c, 0x0020CF6C, game::kFindMessage, {8});
  const u32 text = game::kMessageTexts + 76u * Lo(c, kV0);
  CallArgs(c, 0x0020CF8C, game::kCentreText, {text, sp + 112});
  const u32 x = R32(sp + 112);
  // The two boxes (130, 180)-(510, 268) and (138, 188)-(502, 260), then the text positions.
  W32(sp + 0, 0x43020000);
  W32(sp + 4, 0x43340000);
  W32(sp + 8, 0x43FF0000);
  W32(sp + 12, 0x43860000);
  W32(sp + 16, 0x430A0000);
  W32(sp + 20, 0x433C0000);
  W32(sp + 24, 0x43FB0000);
  W32(sp + 28, 0x43820000);
  W32(sp + 32, 0x43120000);
  W32(sp + 36, 0x43400000);
  W32(sp + 40, x);
  W32(sp + 44, 0x435C0000);
  W32(sp + 48, 0x435C0000);
  W32(sp + 52, 0x43740000);
  W32(sp + 56, 0x43AA0000);
  W32(sp + 60, 0x43740000);
  W32(sp + 64, 0x42D00000);
  W32(sp + 68, 0);
  W32(sp + 72, 100);
  W8(sp + 76, 1);
  W32(sp + 80, kDialogTextArg);
  W32(sp + 84, text);
  W8(sp + 88, 2);
  c.fpr[12] = 0x43740000;
  c.fpr[13] = 0x435C0000;
  c.fpr[14] = x;
  CallArgs(c, 0x0020D078, game::kOpenDialog, {sp, 1, 2});
  Set(c, kV0, 0);
}

// ---- the gradient palette builder ----

namespace {

constexpr u32 kThree = 0x40400000, kThirty = 0x41F00000, kThirtyEight = 0x42180000, kHundred = 0x42C80000,
              kTop = 0x437F0000, kTwentyFive = 0x41C80000;

}  // namespace

// Five gradients of 64 RGBA entries at a0 from the five colour triples at a1, in the CSM1 order.
void F_0020DC78(lifted::Context& c) {
  const u32 out = Lo(c, kA0), in = Lo(c, kA1);
  Frame frame(c, 112);
  const u32 f = frame.Sp();
  u32 sum0 = 0, sum1 = 0;
  for (u32 n = 0; n < 5; ++n) {
    lifted::LoopHead(c, 0x0020DCC8);
    const u32 g = out + 256 * n, col = in + 12 * n;
    for (u32 ch = 0; ch < 3; ++ch) W32(game::kChannels + 4 * ch, kThree);
    u32 mid[3], inc[3], inc2[3];
    for (u32 ch = 0; ch < 3; ++ch) {
      mid[ch] = FloatAdd(FloatFromInt(R32(col + 4 * ch)), kThirty);
      W32(f + 32 + 4 * ch, mid[ch]);
    }
    for (u32 ch = 0; ch < 3; ++ch) {
      inc[ch] = FloatDiv(FloatSub(mid[ch], kThree), kThirtyEight);
      W32(f + 4 * ch, inc[ch]);
    }
    for (u32 ch = 0; ch < 3; ++ch) {
      const u32 sum = FloatAdd(mid[ch], kHundred);
      const u32 top = FloatBelow(sum, kTop) ? sum : kTop;
      W32(f + 16 + 4 * ch, top);
      inc2[ch] = FloatDiv(FloatSub(top, mid[ch]), kTwentyFive);
      W32(f + 16 + 4 * ch, inc2[ch]);
    }
    u32 p = 0;
    for (u32 j = 0; j < 64; ++j) {
      lifted::LoopHead(c, 0x0020DE58);
      if (j == 8 || j == 24 || j == 40 || j == 56) p += 8;
      if (j == 16 || j == 48) p -= 16;
      if (j == 38) {
        for (u32 ch = 0; ch < 3; ++ch) {
          inc[ch] = R32(f + 16 + 4 * ch);
          W32(f + 4 * ch, inc[ch]);
        }
      }
      const u32 e = g + 4 * p;
      W8(e + 0, IntFromFloat(R32(game::kChannels + 0)) & 0xFF);
      W8(e + 1, IntFromFloat(R32(game::kChannels + 4)) & 0xFF);
      W8(e + 3, 0x80);
      W8(e + 2, IntFromFloat(R32(game::kChannels + 8)) & 0xFF);
      for (u32 ch = 0; ch < 3; ++ch) {
        const u32 sum = FloatAdd(R32(game::kChannels + 4 * ch), R32(f + 4 * ch));
        W32(game::kChannels + 4 * ch, sum);
        if (ch == 0) sum0 = sum;
        if (ch == 1) sum1 = sum;
      }
      ++p;
    }
  }
  c.fpr[0] = sum0;
  c.fpr[1] = sum1;
  Set(c, kV0, 0);
  Set(c, kV1, 0);
}

// ---- the parameter row formatters ----

namespace {

// One formatter of the per-instruction form: its code, line table, blocks and frame.
struct LineRoutine {
  u32 start, end, table, lines, exit;
  u32 blocks[7];
  u32 frame;
  // Frame slots of s0, s1 and ra (kNone: not saved).
  u32 s0_slot, s1_slot, ra_slot;
};

bool IsNamed(const LineRoutine& r, u32 t) {
  if (t == r.start || t == r.exit) return true;
  for (u32 k = 0; k < r.lines; ++k) {
    if (r.blocks[k] == t) return true;
  }
  return false;
}

// The register a routine keeps across its calls, saved in its frame.
void Save(Context& c, u32 slot, unsigned reg) {
  if (slot != kNone) W64(Sp(c) + slot, c.gpr[reg]);
}
void Reload(Context& c, u32 slot, unsigned reg) {
  if (slot != kNone) c.gpr[reg] = R64(Sp(c) + slot);
}

// The frame closed as the common return does it.
void Return(Context& c, const LineRoutine& r) {
  Reload(c, r.s0_slot, kS0);
  Reload(c, r.s1_slot, kS1);
  Reload(c, r.ra_slot, kRa);
  CloseFrame(c, r.frame);
}

// Runs a formatter: entry, bound test and line table jump, then the block of the line, which
// gives v0 (1 printed, 0 the end line); open runs the entry's own register moves after the
// frame is opened.
template <typename Open, typename Line>
void RunLines(Context& c, const LineRoutine& r, Open open, Line line) {
  auto named = [&r](u32 t) { return IsNamed(r, t); };
  StretchEntry entry;
  u32 at = r.start;
  bool framed = false;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, r.end, named));
    if (at == r.start) {
      if (!framed) {
        OpenFrame(c, r.frame);
        Save(c, r.ra_slot, kRa);
        Save(c, r.s1_slot, kS1);
        Save(c, r.s0_slot, kS0);
        framed = true;
      }
      open();
      if (c.gpr[kA0] >= r.lines) {
        at = r.exit;
        continue;
      }
      const u32 target = R32(r.table + 4 * Lo(c, kA0));
      Set(c, kA0, target);
      if (!entry.Jump(target, r.start, r.end, named, at)) {
        Return(c, r);
        lifted::TailCall(c, target);
        return;
      }
      continue;
    }
    if (at == r.exit) {
      Set(c, kV0, 1);
      Return(c, r);
      return;
    }
    u32 k = 0;
    while (r.blocks[k] != at) ++k;
    Set(c, kV0, line(k));
    lifted::ChargeStretch(c, r.exit + 4, (r.end - r.exit - 4) / 4);
    Return(c, r);
    return;
  }
}

// The formatted print of one value from the call whose return address is ret.
void PrintAt(Context& c, u32 ret, u32 buffer, u32 format, u32 value) {
  Set(c, kA0, buffer);
  Set(c, kA1, format);
  Set(c, kA2, value);
  CallFrom(c, ret - 8, game::kSprintf);
}
u32 Print(Context& c, u32 ret, u32 buffer, u32 value) {
  PrintAt(c, ret, buffer, game::kRowNumberFormat, value);
  return 1;
}

// The name line: the text of the name record with key 16 (flag set) or of the one after it.
u32 NameLine(Context& c, u32 set_ret, u32 clear_ret, u32 copy_ret, u32 buffer, bool flag) {
  CallArgs(c, (flag ? set_ret : clear_ret) - 8, game::kFindName, {16});
  const u32 n = Lo(c, kV0);
  const u32 text = (flag ? game::kNameTexts : game::kNameTexts + 44) + 44 * n;
  CallArgs(c, copy_ret - 8, game::kStringCopy, {buffer, text});
  return 1;
}
// The flag of the name line: bit 0x10 of u16 +24 of the detail record (a zero address, where
// tested, counts as clear).
bool NameFlag(u32 d, bool test_zero) {
  if (test_zero && d == 0) return false;
  return (R16(d + 24) & 0x10) != 0;
}

// The detail record named by index i.
u32 Detail(const Context& c, u32 i) { return DetailTable(c) + (i << 7); }

// The object float of detail record d, truncated.
u32 ObjectValue(Context& c, u32 ret, u32 d) {
  CallArgs(c, ret - 8, game::kObjectFloat, {d});
  return IntFromFloat(c.fpr[0]);
}

// The side's entry of a PartRecordPair.
u32 Entry(u32 pair, u32 size, u32 side) { return pair + size * side; }

// u16 fields of the part record a2.
u32 A2(const Context& c, u32 offset) { return R16(Lo(c, kA2) + offset); }

// The three-operand multiply-add of the kinds 10 and 11 formatters: HI:LO += a1 × 160; the low
// word, R.
u32 MaddRecord(Context& c) {
  const i64 acc = static_cast<i64>((c.hi << 32) | (c.lo & 0xFFFFFFFFull));
  const i64 sum = acc + static_cast<i64>(SLo(c, kA1)) * 160;
  c.lo = S32(static_cast<u32>(sum));
  c.hi = S32(static_cast<u32>(static_cast<u64>(sum) >> 32));
  return static_cast<u32>(sum);
}
void MoveToLo(Context& c) { c.lo = c.gpr[kT0]; }

// Q(x): x / 4, truncated toward zero.
u32 Quarter(i32 x) { return static_cast<u32>((x < 0 ? x + 3 : x) >> 2); }

}  // namespace

// Row 22, kind 13 of any sub-type but 2.
void F_0020DFF8(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020DFF8, 0x0020E104, 0x00435BD0, 6, 0x0020E0F4,
                                 {0x0020E024, 0x0020E030, 0x0020E04C, 0x0020E07C, 0x0020E0AC, 0x0020E0EC},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), rec = Entry(game::kCategory13, 176, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020E044, b, A2(c, 114));
      case 1: return Print(c, 0x0020E044, b, A2(c, 116));
      case 2: return Print(c, 0x0020E074, b, R16(rec + 138));
      case 3: return Print(c, 0x0020E0A4, b, R16(rec + 130));
      case 4: {
        const u32 v = IntFromFloat(R32(rec + 172));
        return Print(c, 0x0020E0E4, b, (v << 4) - v);
      }
      default: return 0;
    }
  });
}

// Row 21, kind 13 of sub-type 2.
void F_0020E108(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E108, 0x0020E230, 0x00435BF0, 6, 0x0020E220,
                                 {0x0020E134, 0x0020E140, 0x0020E15C, 0x0020E194, 0x0020E1C4, 0x0020E218},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), rec = Entry(game::kCategory13, 176, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020E154, b, A2(c, 114));
      case 1: return Print(c, 0x0020E154, b, A2(c, 116));
      case 2: return Print(c, 0x0020E18C, b, R16(rec + 162) + R16(rec + 160));
      case 3: return Print(c, 0x0020E1BC, b, R16(rec + 130));
      case 4: {
        const u32 x = static_cast<u32>(RS16(rec + 168) + RS16(rec + 166));
        return Print(c, 0x0020E210, b, IntFromFloat(FloatMul(FloatFromInt(x), 0x3F000000)));
      }
      default: return 0;
    }
  });
}

// Row 20, kind 12.
void F_0020E230(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E230, 0x0020E404, 0x00435C10, 7, 0x0020E3EC,
                                 {0x0020E268, 0x0020E274, 0x0020E290, 0x0020E2D0, 0x0020E310, 0x0020E398, 0x0020E3E4},
                                 48, 0, 16, 32};
  RunLines(c, r, [&] { Set(c, kS1, Lo(c, kA3)); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kS1), rec = Entry(0x00422920, 144, Lo(c, kA1));
    const u32 d = Detail(c, R16(rec + 132));
    switch (k) {
      case 0: return Print(c, 0x0020E3DC, b, A2(c, 114));
      case 1: return Print(c, 0x0020E288, b, A2(c, 116));
      case 2: return Print(c, 0x0020E2C8, b, R16(d + 26));
      case 3: return Print(c, 0x0020E308, b, R16(d + 4));
      case 4: return NameLine(c, 0x0020E358, 0x0020E374, 0x0020E390, b, NameFlag(d, true));
      case 5: return Print(c, 0x0020E3DC, b, ObjectValue(c, 0x0020E3C8, d));
      default: return 0;
    }
  });
}

// Row 16, kinds 10 and 11 of sub-type 1 (t0 = the kind's pair).
void F_0020E408(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E408, 0x0020E4E8, 0x00435C30, 5, 0x0020E4D4,
                                 {0x0020E438, 0x0020E444, 0x0020E450, 0x0020E498, 0x0020E4CC},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [&] { MoveToLo(c); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3);
    switch (k) {
      case 0: return Print(c, 0x0020E490, b, A2(c, 114));
      case 1: return Print(c, 0x0020E490, b, A2(c, 116));
      case 2: {
        const u32 rec = MaddRecord(c);
        u32 v = (R8(rec + 156) & 0x02) != 0 ? 100 : 10;
        v += (R8(rec + 156) & 0x04) != 0 ? 100 : 10;
        return Print(c, 0x0020E490, b, v);
      }
      case 3: {
        const u32 scale = R32(Lo(c, kGp) - 21748);
        const u32 rec = MaddRecord(c);
        const u32 product = FloatMul(R32(rec + 144), scale);
        c.fpr[0] = product;
        c.fpr[1] = scale;
        return Print(c, 0x0020E4C4, b, IntFromFloat(product));
      }
      default: return 0;
    }
  });
}

// Row 19, kinds 10 and 11 of sub-type 0 (t0 = the kind's pair).
void F_0020E4E8(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E4E8, 0x0020E684, 0x00435C50, 7, 0x0020E66C,
                                 {0x0020E524, 0x0020E530, 0x0020E54C, 0x0020E580, 0x0020E5B4, 0x0020E624, 0x0020E664},
                                 48, 0, 16, 32};
  RunLines(c, r, [&] {
    MoveToLo(c);
    Set(c, kS1, Lo(c, kA3));
  }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kS1);
    auto detail = [&] { return Detail(c, R16(MaddRecord(c) + 132)); };
    switch (k) {
      case 0: return Print(c, 0x0020E65C, b, A2(c, 114));
      case 1: return Print(c, 0x0020E544, b, A2(c, 116));
      case 2: return Print(c, 0x0020E578, b, R16(detail() + 26));
      case 3: return Print(c, 0x0020E5AC, b, R16(detail() + 4));
      case 4: return NameLine(c, 0x0020E5E4, 0x0020E600, 0x0020E61C, b, NameFlag(detail(), false));
      case 5: return Print(c, 0x0020E65C, b, ObjectValue(c, 0x0020E648, detail()));
      default: return 0;
    }
  });
}

namespace {

// Rows 17 and 18: u16 +114 and +116 of the part record, the call returning to ret.
void TwoLines(Context& c, u32 ret) {
  const i64 line = static_cast<i64>(c.gpr[kA0]);
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[kRa]);
  u32 v0 = 1;
  if (line == 1) {
    PrintAt(c, ret, Lo(c, kA3), game::kRowNumberFormat, A2(c, 116));
  } else if (line == 0) {
    PrintAt(c, ret, Lo(c, kA3), game::kRowNumberFormat, A2(c, 114));
  } else if (line == 2) {
    v0 = 0;
  }
  c.gpr[kRa] = R64(frame.Sp());
  Set(c, kV0, v0);
}

}  // namespace

// Row 17, kinds 10 and 11 of sub-types 3 and 4.
void F_0020E688(lifted::Context& c) { TwoLines(c, 0x0020E6E4); }

// Row 18, kinds 10 and 11 of sub-type 2.
void F_0020E700(lifted::Context& c) { TwoLines(c, 0x0020E75C); }

// Row 15, kind 9 of sub-types 0 and 1.
void F_0020E778(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E778, 0x0020E848, 0x00435C70, 5, 0x0020E834,
                                 {0x0020E7A4, 0x0020E7B0, 0x0020E7CC, 0x0020E7FC, 0x0020E82C},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), rec = Entry(0x00422580, 144, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020E7C4, b, A2(c, 114));
      case 1: return Print(c, 0x0020E7C4, b, A2(c, 116));
      case 2: return Print(c, 0x0020E7F4, b, R16(rec + 130));
      case 3: return Print(c, 0x0020E824, b, R16(rec + 132));
      default: return 0;
    }
  });
}

// Row 14, kind 9 of sub-types 3 and 4.
void F_0020E848(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E848, 0x0020E9E8, 0x00435C90, 7, 0x0020E9D4,
                                 {0x0020E87C, 0x0020E888, 0x0020E8A4, 0x0020E8E4, 0x0020E96C, 0x0020E99C, 0x0020E9CC},
                                 32, 0, kNone, 16};
  RunLines(c, r, [&] { Set(c, kS0, Lo(c, kA3)); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kS0), rec = Entry(0x00422580, 144, Lo(c, kA1));
    const u32 d = Detail(c, R16(rec + 136));
    switch (k) {
      case 0: return Print(c, 0x0020E89C, b, A2(c, 114));
      case 1: return Print(c, 0x0020E89C, b, A2(c, 116));
      case 2:
        Set(c, kA3, DetailTable(c));
        return Print(c, 0x0020E8DC, b, R16(d + 4));
      case 3: return NameLine(c, 0x0020E92C, 0x0020E948, 0x0020E964, b, NameFlag(d, true));
      case 4: return Print(c, 0x0020E994, b, static_cast<u32>(RS16(rec + 142)));
      case 5: return Print(c, 0x0020E9C4, b, R8(rec + 138));
      default: return 0;
    }
  });
}

namespace {

// Rows 12 and 13: kind 8 (index at +132, with the zero text of line 2) and kind 9 of sub-type 2
// (index at +136).
struct DetailRows {
  u32 pair, index, print01, print2, zero2, print3, name_set, name_clear, name_copy, object, print5;
  bool zero_text;
};

u32 DetailRowLine(Context& c, const DetailRows& w, u32 k) {
  const u32 b = Lo(c, kS1), rec = Entry(w.pair, 144, Lo(c, kA1));
  const u32 d = Detail(c, R16(rec + w.index));
  switch (k) {
    case 0: return Print(c, w.print01, b, A2(c, 114));
    case 1: return Print(c, w.print01, b, A2(c, 116));
    case 2: {
      const u32 v = R16(d + 26);
      if (!w.zero_text) Set(c, kA3, DetailTable(c));
      if (w.zero_text && v == 0) {
        PrintAt(c, w.zero2, b, game::kZeroFormat, game::kZeroText);
        return 1;
      }
      return Print(c, w.print2, b, v);
    }
    case 3:
      Set(c, kA3, DetailTable(c));
      return Print(c, w.print3, b, R16(d + 4));
    case 4: return NameLine(c, w.name_set, w.name_clear, w.name_copy, b, NameFlag(d, true));
    case 5: {
      Set(c, kS0, game::kRowNumberFormat);
      return Print(c, w.print5, b, ObjectValue(c, w.object, d));
    }
    default: return 0;
  }
}

}  // namespace

// Row 13, kind 9 of sub-type 2.
void F_0020E9E8(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020E9E8, 0x0020EBC0, 0x00435CB0, 7, 0x0020EBA4,
                                 {0x0020EA20, 0x0020EA2C, 0x0020EA48, 0x0020EA88, 0x0020EAC8, 0x0020EB50, 0x0020EB9C},
                                 48, 0, 16, 32};
  static constexpr DetailRows w{0x00422580, 136,        0x0020EA40, 0x0020EA80, 0,          0x0020EAC0,
                                0x0020EB10, 0x0020EB2C, 0x0020EB48, 0x0020EB80, 0x0020EB94, false};
  RunLines(c, r, [&] { Set(c, kS1, Lo(c, kA3)); }, [&](u32 k) { return DetailRowLine(c, w, k); });
}

// Row 12, kind 8.
void F_0020EBC0(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020EBC0, 0x0020EDA8, 0x00435CD0, 7, 0x0020ED90,
                                 {0x0020EBF8, 0x0020EC04, 0x0020EC10, 0x0020EC74, 0x0020ECB4, 0x0020ED3C, 0x0020ED88},
                                 48, 0, 16, 32};
  static constexpr DetailRows w{0x00422460, 132,        0x0020EC4C, 0x0020EC4C, 0x0020EC6C, 0x0020ECAC,
                                0x0020ECFC, 0x0020ED18, 0x0020ED34, 0x0020ED6C, 0x0020ED80, true};
  RunLines(c, r, [&] { Set(c, kS1, Lo(c, kA3)); }, [&](u32 k) { return DetailRowLine(c, w, k); });
}

namespace {

// Rows 8 and 11: kinds 4 and 7, the same routine over different records.
u32 FourLines(Context& c, u32 pair, u32 k, u32 print01, u32 print2, u32 print3) {
  const u32 b = Lo(c, kA3), rec = Entry(pair, 144, Lo(c, kA1));
  switch (k) {
    case 0: return Print(c, print01, b, A2(c, 114));
    case 1: return Print(c, print01, b, A2(c, 116));
    case 2: return Print(c, print2, b, R16(rec + 128));
    case 3: return Print(c, print3, b, R16(rec + 130));
    default: return 0;
  }
}

}  // namespace

// Row 11, kind 7.
void F_0020EDA8(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020EDA8, 0x0020EE74, 0x00435CF0, 5, 0x0020EE64,
                                 {0x0020EDD4, 0x0020EDE0, 0x0020EDFC, 0x0020EE2C, 0x0020EE5C},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) { return FourLines(c, 0x00422340, k, 0x0020EDF4, 0x0020EE24, 0x0020EE54); });
}

// Row 10, kind 6.
void F_0020EE78(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020EE78, 0x0020EF98, 0x00435D10, 6, 0x0020EF88,
                                 {0x0020EEA4, 0x0020EEC0, 0x0020EEF0, 0x0020EF20, 0x0020EF50, 0x0020EF80},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), rec = Entry(0x00422220, 144, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020EEB8, b, A2(c, 114));
      case 1: return Print(c, 0x0020EEE8, b, R16(rec + 128));
      case 2: return Print(c, 0x0020EF18, b, R16(rec + 130));
      case 3: return Print(c, 0x0020EF48, b, R16(rec + 132));
      case 4: return Print(c, 0x0020EF78, b, R16(rec + 134));
      default: return 0;
    }
  });
}

// Row 9, kind 5.
void F_0020EF98(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020EF98, 0x0020F188, 0x00435D30, 7, 0x0020F170,
                                 {0x0020EFD4, 0x0020EFE0, 0x0020EFFC, 0x0020F02C, 0x0020F088, 0x0020F0D0, 0x0020F168},
                                 48, 0, 16, 32};
  RunLines(c, r, [&] {
    Set(c, kS1, Lo(c, kA3));
    Set(c, kS0, Lo(c, kA1));
  }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kS1), rec = Entry(game::kCategory5, 208, Lo(c, kS0));
    switch (k) {
      case 0: return Print(c, 0x0020EFF4, b, A2(c, 114));
      case 1: return Print(c, 0x0020EFF4, b, A2(c, 116));
      case 2: return Print(c, 0x0020F024, b, R8(rec + 130));
      case 3:
        return Print(c, 0x0020F080, b,
                     Quarter(RS16(rec + 156) + RS16(rec + 172) + RS16(rec + 188) + RS16(rec + 204)));
      case 4: {
        CallArgs(c, 0x0020F088, game::kFindName, {23});
        const u32 i = Lo(c, kV0) + R8(rec + 128);
        CallArgs(c, 0x0020F0C0, game::kStringCopy, {b, game::kNameTexts + 44 * i});
        return 1;
      }
      case 5: {
        const i32 s1 = RS16(rec + 196) + RS16(rec + 148) + RS16(rec + 180) + RS16(rec + 164);
        const i32 s2 = RS16(rec + 198) + RS16(rec + 150) + RS16(rec + 166) + RS16(rec + 182);
        return Print(c, 0x0020F160, b, (Quarter(s2) << 2) + Quarter(s1) * 10);
      }
      default: return 0;
    }
  });
}

// Row 8, kind 4.
void F_0020F188(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F188, 0x0020F254, 0x00435D50, 5, 0x0020F244,
                                 {0x0020F1B4, 0x0020F1C0, 0x0020F1DC, 0x0020F20C, 0x0020F23C},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) { return FourLines(c, 0x00421F60, k, 0x0020F1D4, 0x0020F204, 0x0020F234); });
}

// Row 7, kind 3 (t0 as given is not read: the routine sets it to a2 + 128).
void F_0020F258(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F258, 0x0020F360, 0x00435D70, 7, 0x0020F350,
                                 {0x0020F288, 0x0020F294, 0x0020F2A0, 0x0020F2BC, 0x0020F2E0, 0x0020F310, 0x0020F348},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [&] { Set(c, kT0, Lo(c, kA2) + 128); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), t0 = Lo(c, kT0), rec = Entry(0x00421DC0, 208, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020F2B4, b, A2(c, 114));
      case 1: return Print(c, 0x0020F2B4, b, A2(c, 116));
      case 2: return Print(c, 0x0020F2B4, b, R16(t0));
      case 3: return Print(c, 0x0020F2D8, b, R16(t0 + 4) + R16(t0 + 2));
      case 4: return Print(c, 0x0020F308, b, R16(rec + 138));
      case 5: return Print(c, 0x0020F340, b, R16(rec + 158) + R16(rec + 140));
      default: return 0;
    }
  });
}

// Row 1, kind 0 (the side copied into t1 at the dispatch).
void F_0020F360(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F360, 0x0020F528, 0x00435D90, 7, 0x0020F514,
                                 {0x0020F394, 0x0020F3A0, 0x0020F3AC, 0x0020F3C8, 0x0020F3EC, 0x0020F444, 0x0020F50C},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [&] {
    Set(c, kT0, Lo(c, kA2) + 128);
    Set(c, kT1, Lo(c, kA1));
  }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), t0 = Lo(c, kT0), rec = Entry(game::kPairs, 160, Lo(c, kT1));
    switch (k) {
      case 0: return Print(c, 0x0020F3C0, b, A2(c, 114));
      case 1: return Print(c, 0x0020F3C0, b, A2(c, 116));
      case 2: return Print(c, 0x0020F3C0, b, R16(t0));
      case 3: return Print(c, 0x0020F3E4, b, R16(t0 + 4) + R16(t0 + 2));
      case 4: {
        const u32 scale = R32(Lo(c, kGp) - 21744);
        const u32 v = FloatAdd(FloatMul(FloatFromInt(R16(rec + 136)), scale), FloatFromInt(R16(rec + 138)));
        c.fpr[0] = v;
        return Print(c, 0x0020F43C, b, IntFromFloat(v));
      }
      case 5: {
        u32 flags = R8(rec + 141) != 0 ? 50 : 10;
        for (u32 bit = 0; bit < 3; ++bit) flags += (R8(rec + 143) >> bit & 1) != 0 ? 50 : 10;
        const u32 v = FloatAdd(R32(rec + 144), FloatFromInt(flags));
        c.fpr[0] = v;
        return Print(c, 0x0020F504, b, IntFromFloat(v));
      }
      default: return 0;
    }
  });
}

// Row 2, kind 1.
void F_0020F528(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F528, 0x0020F648, 0x00435DB0, 7, 0x0020F638,
                                 {0x0020F558, 0x0020F564, 0x0020F570, 0x0020F58C, 0x0020F5B0, 0x0020F5E0, 0x0020F630},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [&] { Set(c, kT0, Lo(c, kA2) + 128); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), t0 = Lo(c, kT0), rec = Entry(game::kCategory1, 176, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020F584, b, A2(c, 114));
      case 1: return Print(c, 0x0020F584, b, A2(c, 116));
      case 2: return Print(c, 0x0020F584, b, R16(t0));
      case 3: return Print(c, 0x0020F5A8, b, R16(t0 + 4) + R16(t0 + 2));
      case 4: return Print(c, 0x0020F5D8, b, R16(rec + 136));
      case 5: {
        const u32 scale = R32(Lo(c, kGp) - 21740);
        const u32 v = FloatMul(FloatFromInt(R16(rec + 146) + R16(rec + 142)), scale);
        c.fpr[0] = v;
        return Print(c, 0x0020F628, b, IntFromFloat(v));
      }
      default: return 0;
    }
  });
}

// Row 5, kind 2 of sub-type 0.
void F_0020F648(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F648, 0x0020F748, 0x00435DD0, 7, 0x0020F738,
                                 {0x0020F678, 0x0020F684, 0x0020F690, 0x0020F6AC, 0x0020F6D0, 0x0020F700, 0x0020F730},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [] {}, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kA3), base = Lo(c, kA2) + 128, rec = Entry(game::kTiltRecords, 192, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020F6A4, b, A2(c, 114));
      case 1: return Print(c, 0x0020F6A4, b, A2(c, 116));
      case 2: return Print(c, 0x0020F6A4, b, R16(base));
      case 3: return Print(c, 0x0020F6C8, b, R16(base + 4) + R16(base + 2));
      case 4: return Print(c, 0x0020F6F8, b, R16(rec + 138));
      case 5: return Print(c, 0x0020F728, b, R16(rec + 142));
      default: return 0;
    }
  });
}

// Row 4, kind 2 of sub-type 1.
void F_0020F748(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F748, 0x0020F8D8, 0x00435DF0, 7, 0x0020F8C4,
                                 {0x0020F780, 0x0020F78C, 0x0020F798, 0x0020F7B4, 0x0020F7F4, 0x0020F834, 0x0020F8BC},
                                 32, 0, kNone, 16};
  RunLines(c, r, [&] { Set(c, kS0, Lo(c, kA3)); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kS0), base = Lo(c, kA2) + 128, rec = Entry(game::kTiltRecords, 192, Lo(c, kA1));
    const u32 d = Detail(c, R16(rec + 156));
    switch (k) {
      case 0: return Print(c, 0x0020F7AC, b, A2(c, 114));
      case 1: return Print(c, 0x0020F7AC, b, A2(c, 116));
      case 2: return Print(c, 0x0020F7AC, b, R16(base));
      case 3: return Print(c, 0x0020F7EC, b, R16(d + 26));
      case 4: return Print(c, 0x0020F82C, b, R16(d + 4));
      case 5: return NameLine(c, 0x0020F87C, 0x0020F898, 0x0020F8B4, b, NameFlag(d, true));
      default: return 0;
    }
  });
}

// Row 3, kind 2 of sub-type 2.
void F_0020F8D8(lifted::Context& c) {
  static constexpr LineRoutine r{0x0020F8D8, 0x0020FA08, 0x00435E10, 7, 0x0020F9F8,
                                 {0x0020F90C, 0x0020F918, 0x0020F924, 0x0020F940, 0x0020F970, 0x0020F9A8, 0x0020F9F0},
                                 16, kNone, kNone, 0};
  RunLines(c, r, [&] { Set(c, kT0, Lo(c, kA3)); }, [&](u32 k) -> u32 {
    const u32 b = Lo(c, kT0), base = Lo(c, kA2) + 128, rec = Entry(game::kTiltRecords, 192, Lo(c, kA1));
    switch (k) {
      case 0: return Print(c, 0x0020F938, b, A2(c, 114));
      case 1: return Print(c, 0x0020F938, b, A2(c, 116));
      case 2: return Print(c, 0x0020F938, b, R16(base));
      case 3: return Print(c, 0x0020F968, b, R16(rec + 166));
      case 4: return Print(c, 0x0020F9A0, b, IntFromFloat(R32(rec + 188)));
      case 5: {
        const i32 divisor = static_cast<i32>(R16(rec + 158));
        if (divisor == 0) lifted::Trap(0x0020F9D8);
        c.lo = S32(static_cast<u32>(384120 / divisor));
        c.hi = S32(static_cast<u32>(384120 % divisor));
        return Print(c, 0x0020F9E8, b, static_cast<u32>(384120 / divisor));
      }
      default: return 0;
    }
  });
}

// The extra row, kind 14: u8 +128 of the side's entry of the kind-14 pair.
void F_0020FA08(lifted::Context& c) {
  const u64 line = c.gpr[kA0];
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[kRa]);
  u32 v0 = 1;
  if (line == 0) {
    PrintAt(c, 0x0020FA3C, Lo(c, kA3), game::kRowNumberFormat, R8(game::kPairsEnd + 144 * Lo(c, kA1) + 128));
  } else if (line < 6) {
    v0 = 0;
  }
  c.gpr[kRa] = R64(frame.Sp());
  Set(c, kV0, v0);
}
[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0020C2B0, F_0020C2B0, nullptr, 48},
    {0x0020C2E0, F_0020C2E0, nullptr, 3152},
    {0x0020CF30, F_0020CF30, nullptr, 364},
    {0x0020D0A0, F_0020D0A0, nullptr, 200},
    {0x0020D168, F_0020D168, nullptr, 152},
    {0x0020D200, F_0020D200, nullptr, 372},
    {0x0020D378, F_0020D378, nullptr, 28},
    {0x0020D398, F_0020D398, nullptr, 484},
    {0x0020D580, F_0020D580, nullptr, 108},
    {0x0020D5F0, F_0020D5F0, nullptr, 208},
    {0x0020D6C0, F_0020D6C0, nullptr, 472},
    {0x0020D898, F_0020D898, nullptr, 416},
    {0x0020DA38, F_0020DA38, nullptr, 36},
    {0x0020DA60, F_0020DA60, nullptr, 44},
    {0x0020DA90, F_0020DA90, nullptr, 8},
    {0x0020DA98, F_0020DA98, nullptr, 116},
    {0x0020DB10, F_0020DB10, nullptr, 24},
    {0x0020DB28, F_0020DB28, nullptr, 184},
    {0x0020DBE0, F_0020DBE0, nullptr, 152},
    {0x0020DC78, F_0020DC78, nullptr, 720},
    {0x0020DF48, F_0020DF48, nullptr, 20},
    {0x0020DF60, F_0020DF60, nullptr, 152},
    {0x0020DFF8, F_0020DFF8, nullptr, 268},
    {0x0020E108, F_0020E108, nullptr, 296},
    {0x0020E230, F_0020E230, nullptr, 468},
    {0x0020E408, F_0020E408, nullptr, 224},
    {0x0020E4E8, F_0020E4E8, nullptr, 412},
    {0x0020E688, F_0020E688, nullptr, 116},
    {0x0020E700, F_0020E700, nullptr, 116},
    {0x0020E778, F_0020E778, nullptr, 208},
    {0x0020E848, F_0020E848, nullptr, 416},
    {0x0020E9E8, F_0020E9E8, nullptr, 472},
    {0x0020EBC0, F_0020EBC0, nullptr, 488},
    {0x0020EDA8, F_0020EDA8, nullptr, 204},
    {0x0020EE78, F_0020EE78, nullptr, 288},
    {0x0020EF98, F_0020EF98, nullptr, 496},
    {0x0020F188, F_0020F188, nullptr, 204},
    {0x0020F258, F_0020F258, nullptr, 264},
    {0x0020F360, F_0020F360, nullptr, 456},
    {0x0020F528, F_0020F528, nullptr, 288},
    {0x0020F648, F_0020F648, nullptr, 256},
    {0x0020F748, F_0020F748, nullptr, 400},
    {0x0020F8D8, F_0020F8D8, nullptr, 304},
    {0x0020FA08, F_0020FA08, nullptr, 92},
};
// clang-format on
