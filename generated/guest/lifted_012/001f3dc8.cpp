// The menu data loaders by kind (guest 0x1f3dc8-0x1f7f6b): the variant index
// of three words of a file-number row; the kind-selected loader, which reads a kind's sectioned
// data file into a 0x48000-byte buffer, replaces the kind's record-table, slot and picture-copy
// blocks of the menu work area, uploads the file's pictures and jumps through the kind's word of
// the table at 0x435710 into one of its fourteen case blocks, each of which installs the kind's
// record twice in the record slots at 0x4219a0 and once as its work record, before the one exit
// frees the buffer; and the setup-screen part data loader, which does the same for the kind byte
// at 0x440bd2 over two phases (a background read it polls, then the install through 0x435790).
//
// How the two loaders are written:
//  - They are in the per-instruction form and every one of their instructions is an entry. Their
//    steps (entry, set-up or read start, the poll, the two record tables, the pictures, kind 2's
//    picture, the two slot steps, the dispatch), in every case block its directory words, the two
//    copies, each cut, the form test, both copy loops and what follows each, the shared 16-byte
//    tails and the exit's parts cut them into stretches, charged one unit an instruction on every
//    arrival (a branch or call and its delay slot one unit). The known delay slots (the form
//    test's, the loops', the exit jumps', the tails' last stores, the poll's, the dispatch's and
//    the return's) are stretches of their own: entered alone they do their one instruction and go
//    on to the next address. A word inside any other stretch enters it there, charged from that
//    instruction, its step run as from its first.
//  - The part loader's record section search and its jump are one stretch (0x1f6e7c-0x1f6eb0):
//    their given ranges overlap.
//  - The picture loops and the second pass of a slot step have no named head: each further pass
//    charges one unit at its step's first address.
//  - Their frames are the guest's (176 bytes with the saves at +16 ... +160 and three locals at
//    +0, +4, +8, written on entry; 160 bytes with the saves at +0 ... +144), written on entry and
//    read back by the exits.
//  - Which registers are not known: the part loader keeps a1 in s5 and its buffer in s6 as the
//    kind-selected loader keeps its kind and buffer; every block's copy loop moves its doublewords
//    through a1, a2, a3 and t0; the part loader's tails use the registers of the other loader's.
//  - A table word outside a loader is a jump there on the loader's frame, as the guest makes it.
//
// The loader with a caller-given file-number table (0x1f5588) is known only over its own set-up
// (0x1f5588-0x1f598b) and its exit (0x1f6984-0x1f69bb), without the addresses of its steps: the
// set-up is one stretch of 257 units (a word inside it runs the whole set-up over again), its
// picture and slot loops charge each further pass one unit at the entry. A table word into its
// kinds' own code (0x1f5990-0x1f6983), which is not known, stops the run naming the address. Its
// picture loop also ends on a search result of -2.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

}  // namespace

// The variant index: a0 = the record, whose words +4, +8 and +12 are sorted into bands; v0 = the
// sum of the bands' contributions, 0 to 71. v1 is scratch.
void F_001F3DC8(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  const i32 first = RS32(record + 4), second = RS32(record + 8), third = RS32(record + 12);
  u32 v = first < 2 ? 24 : first < 4 ? 48 : 0;
  Set(c, kV1, v);
  if (second < 5) {
    v += 8;
  } else if (second < 9) {
    v += 16;
  }
  u32 low;
  if (third < 5) {
    low = 1;
  } else if (third < 8) {
    low = 2;
  } else if (third < 11) {
    low = 0;
  } else if (third < 14) {
    low = 4;
  } else if (third < 16) {
    low = 3;
  } else if (third < 21) {
    low = 5;
  } else if (third < 26) {
    low = 6;
  } else {
    low = 7;
  }
  Set(c, kV0, v | low);
}

// ---- the kind-selected loader ----

namespace {

// The game's tables, by 4 * kind.
constexpr u32 kEmptyRowFile = 3780;

// The steps of the loader's own code.
constexpr u32 kSetUp = 0x001F3EB8, kBufferRegs = 0x001F3F48, kFirstTable = 0x001F3F5C, kSecondTable = 0x001F3FE8,
              kPictures = 0x001F4080, kKind2 = 0x001F41B8, kLowSlot = 0x001F41DC, kCountedSlots = 0x001F42C4,
              kDispatch = 0x001F447C, kDispatchDelay = 0x001F44E0, kFirstBlock = 0x001F44E4;
constexpr u32 kExit = 0x001F5548, kExitRest = 0x001F554C, kReturnDelay = 0x001F5584;

constexpr u32 kFrameBytes = 176;

// The set-up's call sites.
constexpr u32 StepSite(u32 n) { return game::kLoader1F3E80 + 8 * n; }

// The 16-byte tails the blocks share: their first instruction and their two registers.
struct Tail {
  u32 start;
  unsigned first;
  unsigned second;
  bool delay;  // ends in a jump to the exit with the last store in its delay slot
};
constexpr Tail kTails[4] = {
    {0x001F4DFC, kA1, kA2, true},
    {0x001F4F3C, kV0, kV1, true},
    {0x001F53E8, kA3, kV0, true},
    {0x001F5528, kA2, kA3, false},
};

const Tail& TailAt(u32 start) {
  for (const Tail& t : kTails) {
    if (t.start == start) return t;
  }
  return kTails[0];
}

// A case block: its first instruction, slot 0 of its pair, the record size, the work record's
// offset, its tail (0: a record of whole 32-byte passes, which jumps to the exit) and whether that
// tail lies inside the block, right after its aligned loop.
struct Block {
  u32 start;
  u32 slot;
  u32 size;
  u32 work;
  u32 tail;
  bool own_tail;
  u32 End() const { return start + (own_tail ? (TailAt(tail).delay ? 0x140u : 0x13Cu) : 0x124u); }
};
// Block n (0 to 13) in address order.
Block BlockNumber(u32 n) {
  switch (n) {
    case 0: return {0x001F44E4, 0x004219A0, 160, 0x8450, 0, false};
    case 1: return {0x001F4608, 0x00421AE0, 176, 0x84F0, 0x001F4F3C, false};
    case 2: return {0x001F472C, 0x00421C40, 192, 0x85A0, 0, false};
    case 3: return {0x001F4850, 0x00421DC0, 208, 0x8660, 0x001F4DFC, false};
    case 4: return {0x001F4974, 0x00421F60, 144, 0x8730, 0x001F4F3C, false};
    case 5: return {0x001F4A98, 0x00422080, 208, 0x87C0, 0x001F53E8, false};
    case 6: return {0x001F4BBC, 0x00422220, 144, 0x8890, 0x001F5528, false};
    case 7: return {0x001F4CE0, 0x00422340, 144, 0x8920, 0x001F4DFC, true};
    case 8: return {0x001F4E20, 0x00422460, 144, 0x89B0, 0x001F4F3C, true};
    case 9: return {0x001F4F60, 0x00422580, 144, 0x8A40, 0x001F53E8, false};
    case 10: return {0x001F5084, 0x004226A0, 160, 0x8AD0, 0, false};
    case 11: return {0x001F51A8, 0x004227E0, 160, 0x8B70, 0, false};
    case 12: return {0x001F52CC, 0x00422920, 144, 0x8C10, 0x001F53E8, true};
    default: return {0x001F540C, 0x00422A40, 176, 0x8CA0, 0x001F5528, true};
  }
}

// The block that holds t (t from the first block up to the exit).
Block BlockHolding(u32 t) {
  u32 n = 0;
  while (n < 13 && t >= BlockNumber(n).End()) ++n;
  return BlockNumber(n);
}

// The named offsets of a block: its stretches' first instructions.
bool BlockNamed(const Block& b, u32 off) {
  switch (off) {
    case 0x00: case 0x14: case 0x34: case 0x50: case 0x58: case 0x60: case 0x68: case 0x70: case 0x88:
    case 0x8C: case 0xDC: case 0xE0: case 0xE4: case 0xE8: case 0x118: case 0x11C:
      return true;
    case 0x120:
      return !b.own_tail;
    case 0x13C:
      return b.own_tail && TailAt(b.tail).delay;
    default:
      return false;
  }
}

// A named address of the case blocks at t, given as an address of the kind-selected loader's.
bool CaseNamed(u32 t) {
  const Block b = BlockHolding(t);
  return BlockNamed(b, t - b.start);
}

bool LoaderNamed(u32 t) {
  switch (t) {
    case game::kLoader1F3E80:
    case kSetUp:
    case kBufferRegs:
    case kFirstTable:
    case kSecondTable:
    case kPictures:
    case kKind2:
    case kLowSlot: case kCountedSlots: case kDispatch: case kDispatchDelay:
    case kExit: case kExitRest: case kReturnDelay:
      return true;
    default:
      break;
  }
  return t >= kFirstBlock && t < kExit && CaseNamed(t);
}

// Registers, words of the work area and the file's directory.
u32 KindOffset(const Context& c) { return Lo(c, kS5) << 2; }
// W: the current file-number row's word of the kind, read afresh.
i32 RowWord(const Context& c) {
  const u32 p = DataBlock();
  const i32 row = RS8(p + 0xA43A);
  return RS32(p + 0x8000 + static_cast<u32>(row) * 60 + KindOffset(c));
}
bool NoData(const Context& c) { return RowWord(c) == -1; }

// A fresh heap-1 block of bytes for the pointer word at word: the block it holds freed first, the
// new address stored before anything is copied into it.
u32 Replace(Context& c, u32 word, u32 bytes, u32 free_site, u32 alloc_site) {
  const u32 old = R32(word);
  if (old != 0) CallArgs(c, free_site, game::kHeapFree, {old});
  CallArgs(c, alloc_site, game::kAllocate, {bytes, 1});
  const u32 block = Lo(c, kV0);
  W32(word, block);
  return block;
}

// Section i of the loaded file copied to block, the buffer's address read from its word.
void CopySection(Context& c, u32 block, u32 i, u32 site) {
  const u32 dir = Lo(c, kS2);
  const u32 length = R32(dir + 4 + 4 * i), offset = R32(dir + 36 + 4 * i);
  CallArgs(c, site, game::kMemCopy, {block, R32(game::kBufferWord) + offset, length});
}

u32 Find(Context& c, u32 first, u32 id, u32 site) {
  CallArgs(c, site, game::kFindEntry, {Lo(c, kS6), first, id});
  return Lo(c, kV0);
}

void Upload(Context& c, u32 picture, u32 site) { CallArgs(c, site, game::kUpload, {picture, 0, 1, 0, 0}); }

// One 32-byte pass of a record copy: four doublewords from s0 to a0, then both advanced.
void Pass(Context& c) {
  const u32 from = Lo(c, kS0), to = Lo(c, kA0);
  c.gpr[kA1] = R64(from + 0);
  c.gpr[kA2] = R64(from + 8);
  c.gpr[kA3] = R64(from + 16);
  c.gpr[kT0] = R64(from + 24);
  W64(to + 0, c.gpr[kA1]);
  W64(to + 8, c.gpr[kA2]);
  W64(to + 16, c.gpr[kA3]);
  W64(to + 24, c.gpr[kT0]);
  Set(c, kS0, from + 32);
  Set(c, kA0, to + 32);
}

// A tail's 16 bytes from s0 to a0 through its two registers, its last store left out.
void TailBody(Context& c, const Tail& t) {
  const u32 from = Lo(c, kS0), to = Lo(c, kA0);
  c.gpr[t.first] = R64(from + 0);
  c.gpr[t.second] = R64(from + 8);
  W64(to + 0, c.gpr[t.first]);
  // SDL of the second register at a0 + 15: its left part, the bytes from the aligned unit's start
  // up to a0 + 15.
  const u32 high = to + 15;
  const u32 left = (high & 7) + 1;
  for (u32 k = 0; k < left; ++k) W8(high - k, static_cast<u32>(c.gpr[t.second] >> (8 * (7 - k))) & 0xFF);
}

// The tail's last store on its own: SDR of the second register at a0 + 8.
void TailLast(Context& c, const Tail& t) { lifted::StoreRight(Lo(c, kA0) + 8, c.gpr[t.second], 8); }

// The loop end of a block: slot 1 for whole passes, else 16 bytes before it.
unsigned LoopEnd(const Block& b) { return b.tail == 0 ? kS3 : kV0; }

// The case blocks of one loader: the family's code lies shift bytes after the kind-selected
// loader's, reads its file's address from buffer_word and leaves into exit; a block of whole
// passes jumps to whole_exit, with a0 loaded from buffer_word in the jump's delay slot when
// exit_loads_a0.
struct Family {
  u32 shift;
  u32 buffer_word;
  u32 exit;
  u32 whole_exit;
  bool exit_loads_a0;
};

void WholeExit(Context& c, const Family& f, u32& at) {
  if (f.exit_loads_a0) Set(c, kA0, R32(f.buffer_word));
  at = f.whole_exit;
}

// One stretch of a case block at at, already charged; at becomes the next stretch's address.
void CaseStretch(Context& c, const Family& f, u32& at) {
  const Block b = BlockHolding(at - f.shift);
  const u32 base = b.start + f.shift;
  const u32 tail_end = b.tail + f.shift;
  switch (at - base) {
    case 0x00: {
      const u32 i4 = Lo(c, kS0) << 2;
      Set(c, kV0, i4);
      Set(c, kS1, Lo(c, kS2) + 36 + i4);
      Set(c, kS2, Lo(c, kS2) + 4 + i4);
      at = base + 0x14;
      break;
    }
    case 0x14:
    case 0x34: {
      const bool first = at - base == 0x14;
      const u32 buffer = R32(f.buffer_word);
      const u32 offset = R32(Lo(c, kS1)), length = R32(Lo(c, kS2));
      u32 to = b.slot;
      if (first) {
        Set(c, kS0, b.slot);
      } else {
        Set(c, kS3, b.slot + b.size);
        to = b.slot + b.size;
      }
      CallArgs(c, base + (first ? 0x2C : 0x48), game::kMemCopy, {to, offset + buffer, length});
      at = base + (first ? 0x34 : 0x50);
      break;
    }
    case 0x50:
    case 0x58:
    case 0x60:
    case 0x68: {
      const u32 off = at - base;
      const u32 field = (off == 0x50 || off == 0x60 ? Lo(c, kS0) : Lo(c, kS3)) + (off >= 0x60 ? 41 : 0);
      CallArgs(c, at, game::kCut, {field});
      at += 8;
      break;
    }
    case 0x70:
      Set(c, kV1, b.work);
      Set(c, kA0, DataBlock() + Lo(c, kV1));
      c.gpr[kV0] = (c.gpr[kS0] | c.gpr[kA0]) & 7;
      at = base + (c.gpr[kV0] == 0 ? 0xE8 : 0x8C);
      if (b.tail != 0) Set(c, kV0, Lo(c, kS0) + b.size - 16);
      break;
    case 0x88:  // the form test's delay slot on its own
      if (b.tail != 0) Set(c, kV0, Lo(c, kS0) + b.size - 16);
      at = base + 0x8C;
      break;
    case 0x8C:
    case 0xE8:
      Pass(c);
      if (c.gpr[kS0] != c.gpr[LoopEnd(b)]) break;  // the next pass arrives at the loop's head
      at = base + (at - base == 0x8C ? 0xE0 : 0x11C);
      break;
    case 0xDC:
    case 0x118:  // a loop branch's delay slot on its own: nothing
      at += 4;
      break;
    case 0xE0:
      if (b.tail == 0) {
        WholeExit(c, f, at);
      } else {
        at = tail_end;
      }
      break;
    case 0xE4:  // the exit jump's delay slot on its own
    case 0x120:
      if (b.tail == 0 && f.exit_loads_a0) Set(c, kA0, R32(f.buffer_word));
      at += 4;
      break;
    case 0x11C:
      if (!b.own_tail) {
        if (b.tail == 0) {
          WholeExit(c, f, at);
        } else {
          at = tail_end;
        }
        break;
      } else {
        const Tail& t = TailAt(b.tail);
        TailBody(c, t);
        TailLast(c, t);
        at = f.exit;
      }
      break;
    default:  // 0x13C: the tail's last store on its own, then the next block
      TailLast(c, TailAt(b.tail));
      at += 4;
      break;
  }
}

constexpr Family kSelected = {0, game::kBufferWord, kExit, kExitRest, true};

}  // namespace

// The kind-selected loader: a0 = the kind. No result; v0 holds what the exit's free left.
void F_001F3E80(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kLoader1F3E80;
  for (;;) {
    const u32 end = NextNamed(at, game::kTableLoader, LoaderNamed);
    entry.Charge(c, at, end);

    if (at < kFirstBlock) {
      switch (at) {
        case game::kLoader1F3E80: {
          Set(c, kSp, Sp(c) - kFrameBytes);
          const u32 sp = Sp(c);
          W64(sp + 16, c.gpr[kS0]);
          W64(sp + 32, c.gpr[kS1]);
          W64(sp + 48, c.gpr[kS2]);
          W64(sp + 64, c.gpr[kS3]);
          W64(sp + 80, c.gpr[kS4]);
          W64(sp + 96, c.gpr[kS5]);
          W64(sp + 112, c.gpr[kS6]);
          W64(sp + 128, c.gpr[kS7]);
          W64(sp + 144, c.gpr[kFp]);
          W64(sp + 160, c.gpr[kRa]);
          c.gpr[kS5] = c.gpr[kA0];
          W32(sp + 0, Lo(c, kS5) - 9);
          W32(sp + 4, KindOffset(c));
          W32(sp + 8, c.gpr[kS5] < 4 ? 1 : 0);
          at = kSetUp;
          break;
        }
        case kSetUp:
          if (RS8(game::kLoadedFlag) == 0) {
            W8(game::kLoadedFlag, 1);
            CallArgs(c, StepSite(1), game::kAllocate, {0x48000, 1});
            W32(game::kBufferWord, Lo(c, kV0));
            const i32 w = RowWord(c);
            const u32 file = w == -1 ? kEmptyRowFile : static_cast<u32>(w) + R32(game::kPartFileBase + KindOffset(c));
            CallArgs(c, StepSite(2), game::kReadFile, {file, R32(game::kBufferWord), 0, 1});
          }
          at = kBufferRegs;
          break;
        case kBufferRegs:
          Set(c, kS6, R32(game::kBufferWord));
          W32(game::kPictureWord44155C, Lo(c, kS6));
          Set(c, kS2, Lo(c, kS6) + 16);
          at = kFirstTable;
          break;
        case kFirstTable: {
          const u32 i = Find(c, 0, 0, StepSite(3));
          Set(c, kS0, i);
          const u32 block = Replace(c, DataBlock() + 0xA2F0 + 2 * KindOffset(c), R32(game::kBlockSizes + KindOffset(c)),
                                    StepSite(4), StepSite(5));
          CopySection(c, block, i, StepSite(6));
          at = kSecondTable;
          break;
        }
        case kSecondTable:
          if (S32(Lo(c, kS5) - 5) < 5) {
            const u32 j = Find(c, Lo(c, kS0) + 1, 0, StepSite(7));
            const u32 block = Replace(c, DataBlock() + 0xA2F4 + 2 * KindOffset(c),
                                      R32(game::kBlockSizes + KindOffset(c)), StepSite(8), StepSite(9));
            CopySection(c, block, j, StepSite(10));
          } else {
            W32(DataBlock() + 0xA2F4 + 2 * KindOffset(c), 0);
          }
          at = kPictures;
          break;
        case kPictures:
          if (!NoData(c)) {
            u32 start = 0, count = 0;
            for (;;) {
              const u32 k = Find(c, start, 1, StepSite(11));
              const i32 offset = RS32(Lo(c, kS6) + 52 + 4 * k);
              if (offset == -1 || static_cast<i32>(k) < 0) break;
              const u32 picture = Lo(c, kS6) + static_cast<u32>(offset);
              W32(game::kPictureWord44155C, picture);
              Set(c, kT0, 0);
              Upload(c, picture, StepSite(12));
              if (Lo(c, kS5) == 11) {
                const u32 block = Replace(c, DataBlock() + 0xA360, 0x18000, StepSite(13), StepSite(14));
                CallArgs(c, StepSite(15), game::kMemCopy,
                         {block, R32(game::kPictureWord44155C), R32(Lo(c, kS2) + 4 + 4 * k)});
              }
              ++count;
              if (count == 4) break;
              start = k + 1;
              if (NoData(c)) break;
              lifted::LoopHead(c, kPictures);
            }
          }
          at = kKind2;
          break;
        case kKind2:
          if (Lo(c, kS5) == 2) {
            Set(c, kT0, 0);
            Upload(c, DataBlock(), StepSite(16));
          }
          at = kLowSlot;
          break;
        case kLowSlot:
          if (R32(Sp(c) + 8) != 0) {
            const u32 slot = DataBlock() + 0x8330 + 20 * KindOffset(c);
            if (NoData(c)) {
              const u32 old = R32(slot);
              if (old != 0) CallArgs(c, StepSite(17), game::kHeapFree, {old});
              W32(slot, 0);
            } else {
              const u32 k = Find(c, 0, 2, StepSite(18));
              const u32 block = Replace(c, slot, 0x8000, StepSite(19), StepSite(20));
              CopySection(c, block, k, StepSite(21));
            }
          }
          at = kCountedSlots;
          break;
        case kCountedSlots:
          if (S32(R32(Sp(c) + 0)) < 5) {
            const bool twice = Lo(c, kS5) == 9;
            u32 start = 0, count = 0;
            for (;;) {
              const u32 slot = DataBlock() + 0x8100 + 80 * R32(game::kSlotCounter);
              if (NoData(c)) {
                const u32 old = R32(slot);
                if (old != 0) CallArgs(c, StepSite(22), game::kHeapFree, {old});
                W32(game::kSlotCounter, R32(game::kSlotCounter) + 1);
                W32(slot, 0);
              } else {
                const u32 k = Find(c, start, 2, StepSite(23));
                const u32 old = R32(slot);
                if (old != 0) {
                  CallArgs(c, StepSite(24), game::kHeapFree, {old});
                  W32(slot, 0);
                }
                CallArgs(c, StepSite(25), game::kAllocate, {0x8000, 1});
                const u32 block = Lo(c, kV0);
                start = k + 1;
                W32(slot, block);
                CopySection(c, block, k, StepSite(26));
                W32(game::kSlotCounter, R32(game::kSlotCounter) + 1);
              }
              ++count;
              if (!twice || count == 2) break;
              lifted::LoopHead(c, kCountedSlots);
            }
          }
          at = kDispatch;
          break;
        case kDispatch: {
          if (NoData(c)) {
            at = kExit;
            break;
          }
          Set(c, kS0, Find(c, 0, 3, StepSite(27)));
          if (c.gpr[kS5] >= 14) {
            at = kExit;
            break;
          }
          Set(c, kA1, KindOffset(c));
          Set(c, kV0, game::kCaseTable435710 + Lo(c, kA1));
          Set(c, kV1, R32(Lo(c, kV0)));
          const u32 target = Lo(c, kV1);
          if (!entry.Jump(target, game::kLoader1F3E80, game::kTableLoader, LoaderNamed, at)) {
            lifted::TailCall(c, target);
            return;
          }
          break;
        }
        default:  // the dispatch's delay slot on its own: nothing, then the first block
          at = kFirstBlock;
          break;
      }
      continue;
    }

    if (at >= kExit) {
      switch (at) {
        case kExit:
          Set(c, kA0, R32(game::kBufferWord));
          at = kExitRest;
          break;
        case kExitRest: {
          W8(game::kLoadedFlag, 0);
          CallFrom(c, StepSite(28), game::kHeapFree);
          const u32 sp = Sp(c);
          c.gpr[kRa] = R64(sp + 160);
          c.gpr[kFp] = R64(sp + 144);
          c.gpr[kS7] = R64(sp + 128);
          c.gpr[kS6] = R64(sp + 112);
          c.gpr[kS5] = R64(sp + 96);
          c.gpr[kS4] = R64(sp + 80);
          c.gpr[kS3] = R64(sp + 64);
          c.gpr[kS2] = R64(sp + 48);
          c.gpr[kS1] = R64(sp + 32);
          c.gpr[kS0] = R64(sp + 16);
          W32(game::kBufferWord, 0);
          Set(c, kSp, sp + kFrameBytes);
          return;
        }
        default:  // the return's delay slot on its own: sp given back, on into the next routine
          Set(c, kSp, Sp(c) + kFrameBytes);
          lifted::TailCall(c, game::kTableLoader);
          return;
      }
      continue;
    }

    CaseStretch(c, kSelected, at);
  }
}

// ---- the loader with a caller-given file-number table ----

namespace {

constexpr u32 kTableLoaderEnd = 0x001F69BC;
constexpr u32 kJumpDelay = 0x001F598C, kKindCode = 0x001F5990;
constexpr u32 kTableReturnDelay = 0x001F69B8;

constexpr u32 TableSite(u32 n) { return game::kTableLoader + 8 * n; }

bool TableNamed(u32 t) {
  return t == game::kTableLoader || t == kJumpDelay || t == kKindCode || t == game::kTableExit ||
         t == kTableReturnDelay;
}

// 4 * kind, the kind being s7.
u32 TableKindOffset(const Context& c) { return Lo(c, kS7) << 2; }

// Section i of the buffer in s6 copied into word with a fresh block of bytes.
void TableCopyEntry(Context& c, u32 word, u32 bytes, u32 i, u32 free_site, u32 alloc_site, u32 copy_site) {
  const u32 block = Replace(c, word, bytes, free_site, alloc_site);
  const u32 file = Lo(c, kS6);
  CallArgs(c, copy_site, game::kMemCopy, {block, file + R32(file + 52 + 4 * i), R32(file + 20 + 4 * i)});
}

}  // namespace

// The loader with a caller-given file-number table: a0 = the kind, a2 = the table of the caller's
// parts of the file numbers. No result.
void F_001F5588(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kTableLoader;
  for (;;) {
    const u32 end = NextNamed(at, kTableLoaderEnd, TableNamed);
    entry.Charge(c, at, end);
    switch (at) {
      case game::kTableLoader: {
        Set(c, kSp, Sp(c) - kFrameBytes);
        const u32 sp = Sp(c);
        W64(sp + 16, c.gpr[kS0]);
        W64(sp + 32, c.gpr[kS1]);
        W64(sp + 48, c.gpr[kS2]);
        W64(sp + 64, c.gpr[kS3]);
        W64(sp + 80, c.gpr[kS4]);
        W64(sp + 96, c.gpr[kS5]);
        W64(sp + 112, c.gpr[kS6]);
        W64(sp + 128, c.gpr[kS7]);
        W64(sp + 144, c.gpr[kFp]);
        W64(sp + 160, c.gpr[kRa]);
        c.gpr[kS7] = c.gpr[kA0];
        const u32 numbers = Lo(c, kA2);
        CallArgs(c, TableSite(1), game::kAllocate, {0x48000, 1});
        Set(c, kS6, Lo(c, kV0));
        const u32 file = R32(numbers + TableKindOffset(c)) + R32(game::kPartFileBase + TableKindOffset(c));
        CallArgs(c, TableSite(2), game::kReadWhole, {file, Lo(c, kS6)});

        const u32 i0 = Find(c, 0, 0, TableSite(3));
        const u32 size = R32(game::kBlockSizes + TableKindOffset(c));
        TableCopyEntry(c, DataBlock() + 0xA2F0 + 2 * TableKindOffset(c), size, i0, TableSite(4), TableSite(5),
                       TableSite(6));
        if (S32(Lo(c, kS7) - 5) < 5) {
          const u32 i1 = Find(c, i0 + 1, 0, TableSite(7));
          TableCopyEntry(c, DataBlock() + 0xA2F4 + 2 * TableKindOffset(c), R32(game::kBlockSizes + TableKindOffset(c)),
                         i1, TableSite(8), TableSite(9), TableSite(10));
        } else {
          W32(DataBlock() + 0xA2F4 + 2 * TableKindOffset(c), 0);
        }
        W32(Sp(c) + 0, c.gpr[kS7] < 4 ? 1 : 0);
        W32(Sp(c) + 4, c.gpr[kS7] < 14 ? 1 : 0);

        u32 start = 0;
        for (i32 count = 0; count < 4; ++count) {
          if (count != 0) lifted::LoopHead(c, game::kTableLoader);
          const u32 i = Find(c, start, 1, TableSite(11));
          const u32 buffer = Lo(c, kS6);
          const u32 offset = R32(buffer + 52 + 4 * i);
          if (offset == 0xFFFFFFFF || static_cast<i32>(i) < 0) break;
          Set(c, kT0, 0);
          Upload(c, buffer + offset, TableSite(12));
          if (Lo(c, kS7) == 11) {
            TableCopyEntry(c, DataBlock() + 0xA360, 0x18000, i, TableSite(13), TableSite(14), TableSite(15));
          }
          start = i + 1;
        }
        if (Lo(c, kS7) == 2) {
          Set(c, kT0, 0);
          Upload(c, DataBlock(), TableSite(16));
        }
        if (R32(Sp(c) + 0) != 0) {
          const u32 i2 = Find(c, 0, 2, TableSite(17));
          TableCopyEntry(c, DataBlock() + 0x8330 + 20 * TableKindOffset(c), 0x8000, i2, TableSite(18), TableSite(19),
                         TableSite(20));
        }
        if (S32(Lo(c, kS7) - 9) < 5) {
          const u32 slot = DataBlock() + 0x8100 + 80 * (Lo(c, kS7) - 9);
          u32 slot_start = 0;
          for (u32 passes = 0;;) {
            if (passes != 0) lifted::LoopHead(c, game::kTableLoader);
            const u32 i = Find(c, slot_start, 2, TableSite(21));
            TableCopyEntry(c, slot, 0x8000, i, TableSite(22), TableSite(23), TableSite(24));
            ++passes;
            slot_start = i + 1;
            if (!(passes == 1 && Lo(c, kS7) == 9)) break;
          }
        }
        Set(c, kS1, Find(c, 0, 3, TableSite(25)));
        if (R32(Sp(c) + 4) == 0) {
          at = game::kTableExit;
          break;
        }
        Set(c, kS2, Lo(c, kS6) + 16);
        Set(c, kA0, R32(game::kKindCodeTable + TableKindOffset(c)));
        const u32 target = Lo(c, kA0);
        if (lifted::EntryIndex(target, kKindCode) < (game::kTableExit - kKindCode) / 4) {
          // The kind's own code, which is not known.
          lifted::UnknownEntry(game::kTableLoader, target);
        }
        if (!entry.Jump(target, game::kTableLoader, kTableLoaderEnd, TableNamed, at)) {
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case kJumpDelay:  // the jump's delay slot on its own: nothing, then on through the dispatcher
        lifted::TailCall(c, kKindCode);
        return;
      case game::kTableExit: {
        CallArgs(c, TableSite(26), game::kHeapFree, {Lo(c, kS6)});
        const u32 sp = Sp(c);
        c.gpr[kRa] = R64(sp + 160);
        c.gpr[kFp] = R64(sp + 144);
        c.gpr[kS7] = R64(sp + 128);
        c.gpr[kS6] = R64(sp + 112);
        c.gpr[kS5] = R64(sp + 96);
        c.gpr[kS4] = R64(sp + 80);
        c.gpr[kS3] = R64(sp + 64);
        c.gpr[kS2] = R64(sp + 48);
        c.gpr[kS1] = R64(sp + 32);
        c.gpr[kS0] = R64(sp + 16);
        Set(c, kSp, sp + kFrameBytes);
        return;
      }
      case kTableReturnDelay:  // the return's delay slot on its own: sp given back, then on
        Set(c, kSp, Sp(c) + kFrameBytes);
        lifted::TailCall(c, kTableLoaderEnd);
        return;
      default:  // the kind's own code stopped before the jump: a fault of this translation
        lifted::Unreachable(game::kTableLoader, at);
    }
  }
}

// ---- the setup-screen part data loader ----

namespace {

constexpr u32 kPartLoaderEnd = 0x001F7F6C;
constexpr u32 kCaseShift = 0x001F6EB8 - kFirstBlock;  // its case blocks lie this far after the others

constexpr u32 kStartRead = 0x001F69F8, kPoll = 0x001F6A40, kPollDelay = 0x001F6A54, kPartFirstTable = 0x001F6A58,
              kPartSecondTable = 0x001F6B10, kPartPictures = 0x001F6BE4, kPartKind2 = 0x001F6CBC,
              kPartLowSlot = 0x001F6CE4, kPartHighSlot = 0x001F6D88, kPartJump = 0x001F6E7C,
              kPartJumpDelay = 0x001F6EB4, kPartFirstBlock = 0x001F6EB8;
constexpr u32 kPartExit = 0x001F7F1C, kPartRestore = 0x001F7F3C, kPartReturnDelay = 0x001F7F68;
constexpr u32 kPartFrameBytes = 160;

constexpr u32 PartSite(u32 n) { return game::kPartLoader + 8 * n; }

bool PartNamed(u32 t) {
  switch (t) {
    case game::kPartLoader: case kStartRead: case kPoll: case kPollDelay: case kPartFirstTable: case kPartSecondTable:
    case kPartPictures: case kPartKind2: case kPartLowSlot: case kPartHighSlot: case kPartJump: case kPartJumpDelay:
    case kPartExit: case kPartRestore: case kPartReturnDelay:
      return true;
    default:
      break;
  }
  return t >= kPartFirstBlock && t < kPartExit && CaseNamed(t - kCaseShift);
}

// The kind byte, read signed, and 4 * kind.
u32 PartKind() { return static_cast<u32>(RS8(game::kLoadState)); }
u32 PartKindOffset() { return PartKind() << 2; }
bool KindBelow(u32 from, u32 count) { return S32(PartKind() - from) < count; }

// Entry i of the file at s6 copied into word with a fresh block of bytes.
void PartCopyEntry(Context& c, u32 word, u32 bytes, u32 i, u32 free_site, u32 alloc_site, u32 copy_site) {
  const u32 block = Replace(c, word, bytes, free_site, alloc_site);
  const u32 file = Lo(c, kS6);
  CallArgs(c, copy_site, game::kMemCopy, {block, file + R32(file + 52 + 4 * i), R32(file + 20 + 4 * i)});
}

constexpr Family kPart = {kCaseShift, game::kReadBuffer, kPartExit, kPartExit, false};

}  // namespace

// The setup-screen part data loader: a1 = the part index; the kind is the byte at 0x440bd2. v0 =
// -1 while the kind's file is still being read, 1 once the kind has been installed.
void F_001F69C0(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kPartLoader;
  for (;;) {
    const u32 end = NextNamed(at, kPartLoaderEnd, PartNamed);
    entry.Charge(c, at, end);

    if (at < kPartFirstBlock) {
      switch (at) {
        case game::kPartLoader: {
          Set(c, kSp, Sp(c) - kPartFrameBytes);
          const u32 sp = Sp(c);
          W64(sp + 0, c.gpr[kS0]);
          W64(sp + 16, c.gpr[kS1]);
          W64(sp + 32, c.gpr[kS2]);
          W64(sp + 48, c.gpr[kS3]);
          W64(sp + 64, c.gpr[kS4]);
          W64(sp + 80, c.gpr[kS5]);
          W64(sp + 96, c.gpr[kS6]);
          W64(sp + 112, c.gpr[kS7]);
          W64(sp + 128, c.gpr[kFp]);
          W64(sp + 144, c.gpr[kRa]);
          c.gpr[kS5] = c.gpr[kA1];
          at = kStartRead;
          break;
        }
        case kStartRead:
          if (RS8(game::kReadFlag) == 0) {
            W8(game::kReadFlag, 1);
            CallArgs(c, PartSite(1), game::kAllocate, {0x48000, 1});
            W32(game::kReadBuffer, Lo(c, kV0));
            const u32 file = R32(game::kPartFileBase + PartKindOffset()) + Lo(c, kS5);
            CallArgs(c, PartSite(2), game::kReadFile, {file, R32(game::kReadBuffer), 0, 0});
          }
          at = kPoll;
          break;
        case kPoll:
          // game::kReadDone: word +0xc of the disc read request
          if (R32(game::kReadDone) == 0) {
            Set(c, kV0, 0xFFFFFFFF);
            Set(c, kS6, R32(game::kReadBuffer));
            at = kPartRestore;
          } else {
            Set(c, kS6, R32(game::kReadBuffer));
            at = kPartFirstTable;
          }
          break;
        case kPollDelay:  // the poll's delay slot on its own: buf loaded, then on
          Set(c, kS6, R32(game::kReadBuffer));
          at = kPartFirstTable;
          break;
        case kPartFirstTable: {
          const u32 i = Find(c, 0, 0, PartSite(3));
          Set(c, kS0, i);
          PartCopyEntry(c, DataBlock() + 0xA2F0 + 2 * PartKindOffset(), R32(game::kBlockSizes + PartKindOffset()), i,
                        PartSite(4), PartSite(5), PartSite(6));
          at = kPartSecondTable;
          break;
        }
        case kPartSecondTable:
          if (KindBelow(5, 5)) {
            const u32 j = Find(c, Lo(c, kS0) + 1, 0, PartSite(7));
            PartCopyEntry(c, DataBlock() + 0xA2F4 + 2 * PartKindOffset(), R32(game::kBlockSizes + PartKindOffset()), j,
                          PartSite(8), PartSite(9), PartSite(10));
          } else {
            W32(DataBlock() + 0xA2F4 + 2 * PartKindOffset(), 0);
          }
          at = kPartPictures;
          break;
        case kPartPictures: {
          u32 start = 0;
          for (u32 count = 0; count < 4; ++count) {
            if (count != 0) lifted::LoopHead(c, kPartPictures);
            const u32 i = Find(c, start, 1, PartSite(11));
            const u32 file = Lo(c, kS6);
            const u32 offset = R32(file + 52 + 4 * i);
            if (static_cast<i32>(i) < 0 || offset == 0xFFFFFFFF) break;
            Set(c, kT0, 0);
            Upload(c, file + offset, PartSite(12));
            if (PartKind() == 11) {
              PartCopyEntry(c, DataBlock() + 0xA360, 0x18000, i, PartSite(13), PartSite(14), PartSite(15));
            }
            start = i + 1;
          }
          at = kPartKind2;
          break;
        }
        case kPartKind2:
          if (PartKind() == 2) {
            Set(c, kT0, 0);
            Upload(c, DataBlock(), PartSite(16));
          }
          at = kPartLowSlot;
          break;
        case kPartLowSlot:
          if (KindBelow(0, 4)) {
            const u32 i = Find(c, 0, 2, PartSite(17));
            PartCopyEntry(c, DataBlock() + 0x8330 + 20 * PartKindOffset(), 0x8000, i, PartSite(18), PartSite(19),
                          PartSite(20));
          }
          at = kPartHighSlot;
          break;
        case kPartHighSlot:
          if (KindBelow(9, 5)) {
            u32 start = 0;
            for (u32 pass = 0; pass < (PartKind() == 9 ? 2u : 1u); ++pass) {
              if (pass != 0) lifted::LoopHead(c, kPartHighSlot);
              const u32 i = Find(c, start, 2, PartSite(21));
              PartCopyEntry(c, DataBlock() + 0x8100 + 80 * (PartKind() - 9), 0x8000, i, PartSite(22), PartSite(23),
                            PartSite(24));
              start = i + 1;
            }
          }
          at = kPartJump;
          break;
        case kPartJump: {
          Set(c, kS0, Find(c, 0, 3, PartSite(25)));
          Set(c, kS2, Lo(c, kS6) + 16);
          const u64 kind = S32(PartKind());
          if (kind >= 14) {
            at = kPartExit;
            break;
          }
          Set(c, kV1, R32(game::kPartCaseTable + (static_cast<u32>(kind) << 2)));
          const u32 target = Lo(c, kV1);
          if (!entry.Jump(target, game::kPartLoader, kPartLoaderEnd, PartNamed, at)) {
            lifted::TailCall(c, target);
            return;
          }
          break;
        }
        default:  // the jump's delay slot on its own: nothing, then the first block
          at = kPartFirstBlock;
          break;
      }
      continue;
    }

    if (at >= kPartExit) {
      switch (at) {
        case kPartExit:
          CallArgs(c, PartSite(26), game::kHeapFree, {R32(game::kReadBuffer)});
          Set(c, kV0, 1);
          W32(game::kReadBuffer, 0);
          W8(game::kReadFlag, 0);
          W8(game::kLoadState, R8(game::kLoadState) + 1);
          at = kPartRestore;
          break;
        case kPartRestore: {
          const u32 sp = Sp(c);
          c.gpr[kRa] = R64(sp + 144);
          c.gpr[kFp] = R64(sp + 128);
          c.gpr[kS7] = R64(sp + 112);
          c.gpr[kS6] = R64(sp + 96);
          c.gpr[kS5] = R64(sp + 80);
          c.gpr[kS4] = R64(sp + 64);
          c.gpr[kS3] = R64(sp + 48);
          c.gpr[kS2] = R64(sp + 32);
          c.gpr[kS1] = R64(sp + 16);
          c.gpr[kS0] = R64(sp + 0);
          Set(c, kSp, sp + kPartFrameBytes);
          return;
        }
        default:  // the return's delay slot on its own: sp given back, on into the next routine
          Set(c, kSp, Sp(c) + kPartFrameBytes);
          lifted::TailCall(c, kPartLoaderEnd);
          return;
      }
      continue;
    }

    CaseStretch(c, kPart, at);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F3DC8, F_001F3DC8, nullptr, 184},
    {0x001F3E80, F_001F3E80, nullptr, 5896},
    {0x001F5588, F_001F5588, nullptr, 5176},
    {0x001F69C0, F_001F69C0, nullptr, 5548},
};
