// The empty menu frame hook (guest 0x1f03e8), which the menu frame loop calls once a frame,
// and the record copy by kind that follows it (0x1f03f0-0x1f13b7), which stores a record of one
// of fifteen kinds into record [1] of its kind's area at 0x4219a0-0x422cbf and cuts its two
// blank-padded text fields.
//
// How the record copy is written:
//  - It is in the per-instruction form, and every one of its 1010 instructions is an entry: the
//    kind table at 0x435690 is read at run time and its word is taken through the instruction
//    index. The selection's steps, the exit's four instructions and, in each case block, the
//    addresses its row names together with the joins after each copy loop cut it into stretches;
//    each stretch is charged one unit per instruction on every arrival (a branch and its delay
//    slot one unit), each pass of a copy loop as a new arrival at the loop's first instruction. A
//    word inside a stretch enters it there, charged from that instruction and its step run as
//    from its first; a named delay slot (the linked kinds' exits, the return's at 0x1f13b4) runs
//    alone and goes on to the instruction after it.
//  - The routine keeps its state where the guest does: the registers in the context and its
//    32-byte frame, s0 at sp+0 and ra at sp+16 written on entry and read back by the exits and
//    the blocks' tail jumps.
//  - Which scratch registers carry a pass's doublewords is known for 0x1f0500 only; the other
//    blocks use the same ones (a1 and a2 where a0 or a1 walks the source instead).
//  - A table word outside the routine is a jump there with the frame given back first, so sp
//    comes back as it was.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

}  // namespace

// The hook's body is its return: ra comes back zero-extended from its low 32 bits.
void F_001F03E8(lifted::Context& c) { c.gpr[kRa] = static_cast<u64>(Lo(c, kRa)); }

// ---- the record copy by kind ----

namespace {

constexpr u32 kFirstBlock = 0x001F0428, kExit = 0x001F13A8, kExitS0 = 0x001F13AC;
constexpr u32 kLinkFlag = 128;  // the byte of a stored record that links the two 160-byte areas

// The shapes of the case blocks: the copy of a whole number of 32-byte passes (160 and 192
// bytes), the copy with the 16-byte tail, the first two as the two linked kinds run them, the
// linked kinds' copy into the other area, and the last block, whose source cursor is a1 itself.
enum class Shape { kWhole, kTail, kLinked, kLinkedCopy, kWalkingA1 };

// A case block: its first instruction, its shape, the offset of its area from 0x420000, the
// record size and the bytes its 32-byte passes copy.
struct Block {
  u32 start;
  Shape shape;
  u32 area;
  u32 size;
  u32 passes;
  // game::kHigh42: every area address is formed from it
  u32 Destination() const { return game::kHigh42 + area + size; }
};

// The block that holds the instruction t (t from the first block up to the exit).
Block BlockHolding(u32 t) {
  if (t < 0x001F0500) return {0x001F0428, Shape::kWhole, 6560, 160, 160};
  if (t < 0x001F05F8) return {0x001F0500, Shape::kTail, 6880, 176, 160};
  if (t < 0x001F06D0) return {0x001F05F8, Shape::kWhole, 7232, 192, 192};
  if (t < 0x001F07C8) return {0x001F06D0, Shape::kTail, 7616, 208, 192};
  if (t < 0x001F08C0) return {0x001F07C8, Shape::kTail, 8032, 144, 128};
  if (t < 0x001F09B8) return {0x001F08C0, Shape::kTail, 8320, 208, 192};
  if (t < 0x001F0AB0) return {0x001F09B8, Shape::kTail, 8736, 144, 128};
  if (t < 0x001F0BA8) return {0x001F0AB0, Shape::kTail, 9024, 144, 128};
  if (t < 0x001F0CA0) return {0x001F0BA8, Shape::kTail, 9312, 144, 128};
  if (t < 0x001F0D98) return {0x001F0CA0, Shape::kTail, 9600, 144, 128};
  if (t < 0x001F0E78) return {0x001F0D98, Shape::kLinked, 9888, 160, 160};
  if (t < 0x001F0F30) return {0x001F0E78, Shape::kLinkedCopy, 10208, 160, 160};
  if (t < 0x001F1010) return {0x001F0F30, Shape::kLinked, 10208, 160, 160};
  if (t < 0x001F10C8) return {0x001F1010, Shape::kLinkedCopy, 9888, 160, 160};
  if (t < 0x001F11C0) return {0x001F10C8, Shape::kTail, 10528, 144, 128};
  if (t < 0x001F12B8) return {0x001F11C0, Shape::kTail, 10816, 176, 160};
  return {0x001F12B8, Shape::kWalkingA1, 11168, 144, 128};
}

// A stretch: the offset of its end from its start's base, and whether its last instruction is the
// delay slot of the branch before it (run with the branch, no unit of its own).
struct Cut {
  bool starts;
  u32 end;
  bool delay;
};

// The stretches of a block, by offset from its start.
Cut BlockCut(Shape shape, u32 off) {
  switch (shape) {
    case Shape::kWhole:
      switch (off) {
        case 0x00: return {true, 0x1C, true};
        case 0x1C: return {true, 0x20, false};
        case 0x20: return {true, 0x74, true};
        case 0x74: return {true, 0x7C, true};
        case 0x7C: return {true, 0x80, false};
        case 0x80: return {true, 0xB4, true};
        case 0xB4: return {true, 0xB8, false};
        case 0xB8: return {true, 0xC4, true};
        case 0xC4: return {true, 0xD8, true};
        default: return {false, 0, false};
      }
    case Shape::kTail:
      switch (off) {
        case 0x00: return {true, 0x1C, true};
        case 0x1C: return {true, 0x20, false};
        case 0x20: return {true, 0x74, true};
        case 0x74: return {true, 0x7C, true};
        case 0x7C: return {true, 0x80, false};
        case 0x80: return {true, 0xB4, true};
        case 0xB4: return {true, 0xDC, false};
        case 0xDC: return {true, 0xE4, true};
        case 0xE4: return {true, 0xF8, true};
        default: return {false, 0, false};
      }
    case Shape::kLinked:
      switch (off) {
        case 0x00: return {true, 0x1C, true};
        case 0x1C: return {true, 0x20, false};
        case 0x20: return {true, 0x74, true};
        case 0x74: return {true, 0x78, false};
        case 0x78: return {true, 0x80, true};
        case 0x80: return {true, 0x84, false};
        case 0x84: return {true, 0xB8, true};
        case 0xB8: return {true, 0xBC, false};
        case 0xBC: return {true, 0xC0, false};
        case 0xC0: return {true, 0xC8, true};
        case 0xC8: return {true, 0xD0, true};
        case 0xD0: return {true, 0xDC, false};
        case 0xDC: return {true, 0xE0, false};
        default: return {false, 0, false};
      }
    case Shape::kLinkedCopy:
      switch (off) {
        case 0x00: return {true, 0x20, true};
        case 0x20: return {true, 0x74, true};
        case 0x74: return {true, 0x78, false};
        case 0x78: return {true, 0x7C, false};
        case 0x7C: return {true, 0xB0, true};
        case 0xB0: return {true, 0xB4, false};
        case 0xB4: return {true, 0xB8, false};
        default: return {false, 0, false};
      }
    case Shape::kWalkingA1:
      switch (off) {
        case 0x00: return {true, 0x1C, true};
        case 0x1C: return {true, 0x70, true};
        case 0x70: return {true, 0x78, true};
        case 0x78: return {true, 0xAC, true};
        case 0xAC: return {true, 0xD4, false};
        case 0xD4: return {true, 0xDC, true};
        case 0xDC: return {true, 0xF0, true};
        default: return {false, 0, false};
      }
  }
  return {false, 0, false};
}

// The stretch that starts at t (starts false when none does): the selection's steps, the blocks'
// stretches and the exit's instructions, one by one.
Cut CopyCut(u32 t) {
  if (t < kFirstBlock) {
    switch (t - game::kRecordText) {
      case 0x00: return {true, 0x0C, false};
      case 0x0C: return {true, 0x10, false};
      case 0x10: return {true, 0x14, false};
      case 0x14: return {true, 0x1C, true};
      case 0x1C: return {true, 0x38, true};
      default: return {false, 0, false};
    }
  }
  if (t >= kExit) return {(t & 3) == 0, 4, false};
  return BlockCut(BlockHolding(t).shape, t - BlockHolding(t).start);
}

bool CopyNamed(u32 t) { return CopyCut(t).starts; }

// The end of the stretch that starts at t.
u32 CopyCutEnd(u32 t) {
  const Cut cut = CopyCut(t);
  if (t < kFirstBlock) return game::kRecordText + cut.end;
  if (t >= kExit) return t + cut.end;
  return BlockHolding(t).start + cut.end;
}

// One 32-bit pass: four doublewords from the cursor into the four registers, stored in that
// order at v1, then the cursor and v1 advanced by 32 (a load or store at any alignment moves the
// 8 bytes at its address).
void Pass(Context& c, unsigned cursor, unsigned r0, unsigned r1, unsigned r2, unsigned r3) {
  const u32 from = Lo(c, cursor);
  c.gpr[r0] = R64(from + 0);
  c.gpr[r1] = R64(from + 8);
  c.gpr[r2] = R64(from + 16);
  c.gpr[r3] = R64(from + 24);
  const u32 to = Lo(c, kV1);
  W64(to + 0, c.gpr[r0]);
  W64(to + 8, c.gpr[r1]);
  W64(to + 16, c.gpr[r2]);
  W64(to + 24, c.gpr[r3]);
  Set(c, cursor, Lo(c, cursor) + 32);
  Set(c, kV1, Lo(c, kV1) + 32);
}

// The 16-byte tail from the cursor through a2 and a3, with s0 formed as the record between the
// stores.
void Tail(Context& c, unsigned cursor, u32 record) {
  const u32 from = Lo(c, cursor);
  c.gpr[kA2] = R64(from + 0);
  c.gpr[kA3] = R64(from + 8);
  const u32 to = Lo(c, kV1);
  W64(to + 0, c.gpr[kA2]);
  Set(c, kS0, record);
  W64(to + 8, c.gpr[kA3]);
}

// The alignment test of a block: v1 = the destination, v0 = non-zero when it or the source is
// not doubleword-aligned.
void AlignmentTest(Context& c, const Block& b, unsigned source) {
  Set(c, kV1, b.Destination());
  c.gpr[kV0] = (c.gpr[kV1] | c.gpr[source]) & 7;
}

}  // namespace

// The record copy by kind: a0 = the kind (its low byte, signed), a1 = the source record.
void F_001F03F0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kRecordText;
  // The cut at +41 as the blocks end: a0 = s0 + 41, ra and s0 back from the frame, the frame
  // given back in the jump's delay slot.
  auto cut_and_leave = [&] {
    Set(c, kA0, Lo(c, kS0) + 41);
    c.gpr[kRa] = R64(Sp(c) + 16);
    c.gpr[kS0] = R64(Sp(c) + 0);
    Set(c, kSp, Lo(c, kSp) + 32);
    lifted::TailCall(c, game::kCut);
  };
  auto loop = [&](unsigned cursor, u32 head, u32 next) { at = c.gpr[cursor] != c.gpr[kV0] ? head : next; };
  for (;;) {
    const Cut cut = CopyCut(at);
    const u32 end = CopyCutEnd(at);
    const u32 from = entry.From(at, end);
    const u32 units = (end - from) / 4 - (cut.delay && end - from > 4 ? 1 : 0);
    lifted::ChargeStretch(c, from, units);

    if (at < kFirstBlock) {
      // The selection.
      switch (at) {
        case game::kRecordText:
          Set(c, kA0, Lo(c, kA0) << 24);
          Set(c, kSp, Lo(c, kSp) - 32);
          Set(c, kV1, static_cast<u32>(SLo(c, kA0) >> 24));
          at = game::kRecordText + 0x0C;
          break;
        case game::kRecordText + 0x0C:
          W64(Sp(c) + 16, c.gpr[kRa]);
          at = game::kRecordText + 0x10;
          break;
        case game::kRecordText + 0x10:
          c.gpr[kV0] = c.gpr[kV1] < 15 ? 1 : 0;
          at = game::kRecordText + 0x14;
          break;
        case game::kRecordText + 0x14:
          W64(Sp(c) + 0, c.gpr[kS0]);
          at = c.gpr[kV0] == 0 ? kExit : game::kRecordText + 0x1C;
          break;
        default: {
          // game::kKindTable435690: 0x430000 + 22160
          Set(c, kV0, game::kKindTable435690);
          Set(c, kV1, (Lo(c, kV1) << 2) + Lo(c, kV0));
          c.gpr[kA0] = ReadS32(Lo(c, kV1));
          const u32 target = Lo(c, kA0);
          if (!entry.Jump(target, game::kRecordText, game::kMenuRecordStore, CopyNamed, at)) {
            // A word outside the routine: a jump there, the frame given back first.
            Set(c, kSp, Lo(c, kSp) + 32);
            lifted::TailCall(c, target);
            return;
          }
          break;
        }
      }
      continue;
    }

    if (at >= kExit) {
      switch (at) {
        case kExit:
          c.gpr[kRa] = R64(Sp(c) + 16);
          at = kExitS0;
          break;
        case kExitS0:
          c.gpr[kS0] = R64(Sp(c) + 0);
          at = kExitS0 + 4;
          break;
        case kExitS0 + 4:
          Set(c, kSp, Lo(c, kSp) + 32);
          return;
        default:
          // The return's delay slot entered on its own: sp given back, then on into the routine
          // that follows.
          Set(c, kSp, Lo(c, kSp) + 32);
          lifted::TailCall(c, game::kMenuRecordStore);
          return;
      }
      continue;
    }

    const Block b = BlockHolding(at);
    const u32 off = at - b.start;
    const u32 base = b.start;
    switch (b.shape) {
      case Shape::kWhole:
      case Shape::kTail: {
        const bool tail = b.shape == Shape::kTail;
        switch (off) {
          case 0x00:
            AlignmentTest(c, b, kA1);
            c.gpr[kA0] = c.gpr[kA1];
            at = base + (c.gpr[kV0] == 0 ? 0x7C : 0x1C);
            break;
          case 0x1C:
          case 0x7C:
            Set(c, kV0, Lo(c, kA1) + b.passes);
            at = base + off + 4;
            break;
          case 0x20:
            Pass(c, kA0, kT0, kT1, kA1, kA2);
            loop(kA0, base + 0x20, base + 0x74);
            break;
          case 0x74:
            // The unaligned loop's way out: to the tail, or to the cuts with s0's upper half set.
            if (!tail) Set(c, kS0, game::kHigh42);
            at = base + (tail ? 0xB4 : 0xB8);
            break;
          case 0x80:
            Pass(c, kA0, kA3, kT0, kT1, kA1);
            loop(kA0, base + 0x80, base + 0xB4);
            break;
          case 0xB4:
            if (tail) {
              Tail(c, kA0, b.Destination());
              at = base + 0xDC;
            } else {
              Set(c, kS0, game::kHigh42);
              at = base + 0xB8;
            }
            break;
          case 0xB8:
            Set(c, kS0, Lo(c, kS0) + b.area + b.size);
            c.gpr[kA0] = c.gpr[kS0];
            CallFrom(c, base + 0xBC, game::kCut);
            at = base + 0xC4;
            break;
          case 0xDC:
            c.gpr[kA0] = c.gpr[kS0];
            CallFrom(c, base + 0xDC, game::kCut);
            at = base + 0xE4;
            break;
          default:  // 0xC4, 0xE4
            cut_and_leave();
            return;
        }
        break;
      }
      case Shape::kWalkingA1:
        switch (off) {
          case 0x00: {
            AlignmentTest(c, b, kA1);
            const bool aligned = c.gpr[kV0] == 0;
            Set(c, kV0, Lo(c, kA1) + b.passes);
            at = base + (aligned ? 0x78 : 0x1C);
            break;
          }
          case 0x1C:
            Pass(c, kA1, kT0, kT1, kA2, kA3);
            loop(kA1, base + 0x1C, base + 0x70);
            break;
          case 0x70:
            at = base + 0xAC;
            break;
          case 0x78:
            Pass(c, kA1, kA3, kT0, kT1, kA2);
            loop(kA1, base + 0x78, base + 0xAC);
            break;
          case 0xAC:
            Tail(c, kA1, b.Destination());
            at = base + 0xD4;
            break;
          case 0xD4:
            c.gpr[kA0] = c.gpr[kS0];
            CallFrom(c, base + 0xD4, game::kCut);
            at = base + 0xDC;
            break;
          default:  // 0xDC
            cut_and_leave();
            return;
        }
        break;
      case Shape::kLinked:
        switch (off) {
          case 0x00:
            AlignmentTest(c, b, kA1);
            c.gpr[kA2] = c.gpr[kA1];
            at = base + (c.gpr[kV0] == 0 ? 0x80 : 0x1C);
            break;
          case 0x1C:
          case 0x80:
            Set(c, kV0, Lo(c, kA1) + b.passes);
            at = base + off + 4;
            break;
          case 0x20:
            Pass(c, kA2, kT0, kT1, kA3, kA0);
            loop(kA2, base + 0x20, base + 0x74);
            break;
          case 0x74:
          case 0xB8:
            Set(c, kS0, game::kHigh42);
            at = base + off + 4;
            break;
          case 0x78:
            // The branch to the cuts, s0 completed in its delay slot.
            Set(c, kS0, Lo(c, kS0) + b.area + b.size);
            at = base + 0xC0;
            break;
          case 0x84:
            Pass(c, kA2, kA3, kT0, kT1, kA0);
            loop(kA2, base + 0x84, base + 0xB8);
            break;
          case 0xBC:
            Set(c, kS0, Lo(c, kS0) + b.area + b.size);
            at = base + 0xC0;
            break;
          case 0xC0:
            c.gpr[kA0] = c.gpr[kS0];
            CallFrom(c, base + 0xC0, game::kCut);
            at = base + 0xC8;
            break;
          case 0xC8:
            Set(c, kA0, Lo(c, kS0) + 41);
            CallFrom(c, base + 0xC8, game::kCut);
            at = base + 0xD0;
            break;
          case 0xD0:
            // The link byte: anything but 1 leaves through the shared exit; ra comes back from
            // the frame in the branch's delay slot on both ways.
            Set(c, kV1, R8(Lo(c, kS0) + kLinkFlag));
            Set(c, kV0, 1);
            c.gpr[kRa] = R64(Sp(c) + 16);
            at = c.gpr[kV1] != c.gpr[kV0] ? kExitS0 : base + 0xE0;
            break;
          default:  // 0xDC, the delay slot entered on its own
            c.gpr[kRa] = R64(Sp(c) + 16);
            at = base + 0xE0;
            break;
        }
        break;
      case Shape::kLinkedCopy:
        switch (off) {
          case 0x00: {
            Set(c, kV1, b.Destination());
            c.gpr[kA0] = c.gpr[kS0];
            c.gpr[kV0] = (c.gpr[kV1] | c.gpr[kA0]) & 7;
            const bool aligned = c.gpr[kV0] == 0;
            Set(c, kV0, Lo(c, kA0) + b.passes);
            at = base + (aligned ? 0x7C : 0x20);
            break;
          }
          case 0x20:
            Pass(c, kA0, kT0, kT1, kA2, kA3);
            loop(kA0, base + 0x20, base + 0x74);
            break;
          case 0x7C:
            Pass(c, kA0, kA3, kT0, kT1, kA2);
            loop(kA0, base + 0x7C, base + 0xB0);
            break;
          case 0x74:
          case 0xB0:
            // The way out to the shared exit, ra back from the frame in its delay slot.
            c.gpr[kRa] = R64(Sp(c) + 16);
            at = kExitS0;
            break;
          default:  // 0x78, 0xB4: a delay slot entered on its own, then on to the next instruction
            c.gpr[kRa] = R64(Sp(c) + 16);
            at = base + off + 4;
            break;
        }
        break;
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F03E8, F_001F03E8, nullptr, 8},
    {0x001F03F0, F_001F03F0, nullptr, 4040},
};
