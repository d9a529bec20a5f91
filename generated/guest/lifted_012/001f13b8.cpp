// The menu record store (guest 0x1f13b8-0x1f3dc7): a record of one of fifteen kinds copied into
// its block's scratch pair at 0x4219a0-0x422cbf, its two blank-padded text fields (record offsets
// 0 and 41) cut in both records of the pair, and the record stored at the block's offset in the
// current menu data set, whose base the word 0x440bcc holds; the two coupled blocks store a record
// whose byte 128 is 1 a second time, through their continuation blocks, into the other one's pair
// and place.
//
// How it is written:
//  - It is in the per-instruction form, with a charge at every guest instruction whose code is
//    given: the entry's sixteen instructions, the store tail 0x1f386c-0x1f388c (eight units from
//    0x1f386c, its jump and the delay slot one) and the epilogue's six, each at its own address,
//    a branch and its delay slot one unit. Inside a block the instructions are not known one by
//    one, so a block charges at its entry address: one unit for each copy's alignment test, one
//    for each 32-byte step, one for each 16-byte tail its own code moves, one for each cut and one
//    for a coupled block's test of byte 128 (a 160-byte block thus charges 22 units, a 144-byte
//    block ending in the store tail 21 and then the store tail's 8).
//  - The kind jump accepts the entry's sixteen instructions, the fifteen entry blocks, the store
//    tail, the six epilogue instructions and the last instruction of a block where that
//    instruction is a no-operation or a reload of ra (run alone, then on into the next block). An
//    entry instruction goes on from there with the registers the jump left: a0 holds the target,
//    v0 the table's address and v1 the address of the kind's word, so 0x1f13b8 and 0x1f13bc open a
//    second frame (the routine then returns with sp 64 lower), 0x1f13c0 runs kind 0, 0x1f13c4 to
//    0x1f13cc take the branch to the epilogue, and 0x1f13ec and 0x1f13f0 jump to themselves for
//    ever, a unit a pass. The two instructions that form v0 are one step, done at the second. Any
//    other target inside the routine stops the run naming it (lifted::UnknownEntry): the
//    continuation blocks 0x1f2f08 and 0x1f33a8 and the reloads just before them (0x1f2f04,
//    0x1f33a4), whose source would be s0 + 160 with the caller's s0; the last store of the store
//    tail (0x1f388c); and the inside of a block, the call returns of the block at 0x1f13f8 among
//    it. A target past the routine's last instruction is a jump there with the 64-byte frame
//    still allocated.
//  - Every block sets s2 to 0x420000 and s0 to its first scratch record; its final copy walks s0
//    through that record and a0 through the record in the set, as the store tail reads them. The
//    cursors of the first two copies and the doublewords of every step live in host locals; s1 is
//    saved and given back but not otherwise used. An unaligned doubleword is loaded LDL then LDR
//    and stored SDL then SDR.
//  - The cuts of the block at 0x1f13f8 stand at 0x1f1570, 0x1f1578, 0x1f1580 and 0x1f1588.
//  - A block that returns on its own goes on at the epilogue's second instruction (0x1f3db4), its
//    branch's delay slot having reloaded ra; the store tail and the block at 0x1f3b20 go on at its
//    first.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kInstructions = 2692;  // 0x1f13b8-0x1f3dc4
constexpr u32 kKinds = 15;

// The 64-byte frame and its saves.
constexpr u32 kFrameBytes = 64;
constexpr u32 kSaveS0 = 0, kSaveS1 = 16, kSaveS2 = 32, kSaveRa = 48;

// The entry's instructions: the kind switch's branch (its delay slot stores s0), the table load,
// the jump and its empty delay slot.
constexpr u32 kSwitchBranch = 0x001F13D4, kTableLoad = 0x001F13DC, kKindJump = 0x001F13F0,
              kKindJumpSlot = 0x001F13F4;
constexpr u32 kStoreTail = 0x001F386C, kStoreTailUnits = 8;
constexpr u32 kEpilogue = 0x001F3DB0, kEpilogueS2 = 0x001F3DB4, kEpilogueS1 = 0x001F3DB8,
              kEpilogueS0 = 0x001F3DBC, kReturn = 0x001F3DC0, kReturnSlot = 0x001F3DC4;

constexpr u32 kFirstBlock = 0x001F13F8, kFirstBlockCut = 0x001F1570;
constexpr u32 kSecondField = 41;
constexpr u32 kCoupleFlag = 128;       // the byte of a coupled record that is 1 for its second place
constexpr u32 kCoupleRecord = 160;     // a continuation's source: s0 + 160
constexpr u32 kStep = 32, kTail = 16;

// Where a block goes on after its final copy's 32-byte steps.
enum class Follow {
  kReturn,           // the epilogue, ra reloaded in the branch's delay slot (its last instruction)
  kStoreTail,        // the store tail; its last instruction is a no-operation
  kCouple,           // the test of byte 128: the continuation that follows it, or the epilogue
  kOwnStoreTail,     // the store tail, which is this block's own last code (0x1f35f0)
  kOwnTailReturn,    // its own tail, then the epilogue with ra reloaded (0x1f3890)
  kOwnTailStraight,  // its own tail, then straight on into the epilogue (0x1f3b20)
};

struct Block {
  u32 entry;
  u32 scratch;  // S; the second record T = S + size
  u32 size;
  u32 offset;   // in the current menu data set
  bool continuation;  // source s0 + 160, reached only from the block before it
  Follow follow;
};

// The blocks in code order, 0-16.
constexpr u32 kBlockCount = 17;
Block BlockNumber(u32 i) {
  switch (i) {
    case 0: return {0x001F13F8, 0x004219A0, 160, 0x8450, false, Follow::kReturn};
    case 1: return {0x001F1644, 0x00421AE0, 176, 0x84F0, false, Follow::kStoreTail};
    case 2: return {0x001F18C8, 0x00421C40, 192, 0x85A0, false, Follow::kReturn};
    case 3: return {0x001F1B14, 0x00421DC0, 208, 0x8660, false, Follow::kStoreTail};
    case 4: return {0x001F1D98, 0x00421F60, 144, 0x8730, false, Follow::kStoreTail};
    case 5: return {0x001F201C, 0x00422080, 208, 0x87C0, false, Follow::kStoreTail};
    case 6: return {0x001F22A0, 0x00422220, 144, 0x8890, false, Follow::kStoreTail};
    case 7: return {0x001F2524, 0x00422340, 144, 0x8920, false, Follow::kStoreTail};
    case 8: return {0x001F27A8, 0x00422460, 144, 0x89B0, false, Follow::kStoreTail};
    case 9: return {0x001F2A2C, 0x00422580, 144, 0x8A40, false, Follow::kStoreTail};
    case 10: return {0x001F2CB0, 0x004226A0, 160, 0x8AD0, false, Follow::kCouple};
    case 11: return {0x001F2F08, 0x004227E0, 160, 0x8B70, true, Follow::kReturn};
    case 12: return {0x001F3150, 0x004227E0, 160, 0x8B70, false, Follow::kCouple};
    case 13: return {0x001F33A8, 0x004226A0, 160, 0x8AD0, true, Follow::kReturn};
    case 14: return {0x001F35F0, 0x00422920, 144, 0x8C10, false, Follow::kOwnStoreTail};
    case 15: return {0x001F3890, 0x00422A40, 176, 0x8CA0, false, Follow::kOwnTailReturn};
    default: return {0x001F3B20, 0x00422BA0, 144, 0x8D50, false, Follow::kOwnTailStraight};
  }
}

// The block whose entry is t, or kBlockCount.
u32 BlockAt(u32 t) {
  for (u32 i = 0; i < kBlockCount; ++i) {
    if (BlockNumber(i).entry == t) return i;
  }
  return kBlockCount;
}

// The block whose last instruction is t (the one before the next block's entry) when that
// instruction is an entry of its own: a no-operation or a reload of ra that no continuation
// follows; else kBlockCount.
u32 BlockEndingAt(u32 t) {
  for (u32 i = 0; i + 1 < kBlockCount; ++i) {
    if (BlockNumber(i + 1).entry - 4 != t) continue;
    const Follow f = BlockNumber(i).follow;
    return f == Follow::kReturn || f == Follow::kStoreTail || f == Follow::kOwnTailReturn ? i : kBlockCount;
  }
  return kBlockCount;
}

// Whether the kind jump may go on at t (an instruction of the routine).
bool Accepted(u32 t) {
  if ((t >= game::kMenuRecordStore && t <= kKindJumpSlot) || t == kStoreTail || (t >= kEpilogue && t <= kReturnSlot))
    return true;
  const u32 b = BlockAt(t);
  if (b < kBlockCount) return !BlockNumber(b).continuation;
  return BlockEndingAt(t) < kBlockCount;
}

// One doubleword of an unaligned access: LDL/LDR at the bytes from a, SDL/SDR to the bytes from a.
u64 LoadPair(u32 a) { return lifted::LoadDoubleRight(a, lifted::LoadDoubleLeft(a + 7, 0)); }

// One 32-byte step: the doublewords at from + 0, 8, 16 and 24, then their stores at to + 0, 8, 16
// and 24, aligned or through the unaligned pairs.
void Step(u32 from, u32 to, bool aligned) {
  u64 d[4];
  for (u32 k = 0; k < 4; ++k) d[k] = aligned ? R64(from + 8 * k) : LoadPair(from + 8 * k);
  for (u32 k = 0; k < 4; ++k) {
    if (aligned) {
      W64(to + 8 * k, d[k]);
    } else {
      StoreUnaligned(to + 8 * k, d[k]);
    }
  }
}

// A 16-byte tail: two doublewords read, then written, through the unaligned pairs.
void TailPair(u32 from, u32 to) {
  const u64 lo = LoadPair(from);
  const u64 hi = LoadPair(from + 8);
  StoreUnaligned(to, lo);
  StoreUnaligned(to + 8, hi);
}

// A copy of size bytes from one record to another, with its charges at the block's entry e: the
// alignment test, each 32-byte step, the tail.
void Copy(Context& c, u32 e, u32 from, u32 to, u32 size) {
  lifted::LoopHead(c, e);
  const bool aligned = ((from | to) & 7) == 0;
  const u32 whole = size - size % kStep;
  for (u32 k = 0; k < whole; k += kStep) {
    lifted::LoopHead(c, e);
    Step(from + k, to + k, aligned);
  }
  if (whole != size) {
    lifted::LoopHead(c, e);
    TailPair(from + whole, to + whole);
  }
}

// Runs the block b from its entry; the address where the routine goes on.
u32 RunBlock(Context& c, u32 b) {
  const Block k = BlockNumber(b);
  const u32 e = k.entry;
  const u32 source = k.continuation ? Lo(c, kS0) + kCoupleRecord : Lo(c, kA1);
  const u32 s = k.scratch, t = s + k.size;
  Set(c, kS2, game::kHigh42);
  Set(c, kS0, Lo(c, kS2) + (s - game::kHigh42));

  Copy(c, e, source, t, k.size);
  Copy(c, e, t, s, k.size);

  // The four cuts, each a call of its own, one unit each.
  const CallSites sites(e == kFirstBlock ? kFirstBlockCut : e + 8);
  const auto cut = [&](u32 site, u32 field) {
    lifted::LoopHead(c, e);
    CallArgs(c, site, game::kCut, {field});
  };
  cut(sites.At(0), s);
  cut(sites.At(1), s + kSecondField);
  cut(sites.At(2), t);
  cut(sites.At(3), t + kSecondField);

  // The final copy: s0 walks the first scratch record, a0 the record in the set.
  lifted::LoopHead(c, e);
  // game::kDataWord: MenuRecordArea's base word
  Set(c, kA0, R32(game::kDataWord) + k.offset);
  const bool aligned = ((Lo(c, kA0) | Lo(c, kS0)) & 7) == 0;
  const u32 whole = k.size - k.size % kStep;
  for (u32 n = 0; n < whole; n += kStep) {
    lifted::LoopHead(c, e);
    Step(Lo(c, kS0), Lo(c, kA0), aligned);
    Set(c, kS0, Lo(c, kS0) + kStep);
    Set(c, kA0, Lo(c, kA0) + kStep);
  }

  switch (k.follow) {
    case Follow::kReturn:
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      return kEpilogueS2;
    case Follow::kStoreTail:
    case Follow::kOwnStoreTail:
      return kStoreTail;
    case Follow::kCouple: {
      lifted::LoopHead(c, e);
      Set(c, kS0, Lo(c, kS2) + (s - game::kHigh42));
      const u32 flag = R8(Lo(c, kS0) + k.size + kCoupleFlag);
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      return flag == 1 ? BlockNumber(b + 1).entry : kEpilogueS2;
    }
    case Follow::kOwnTailReturn:
      lifted::LoopHead(c, e);
      TailPair(Lo(c, kS0), Lo(c, kA0));
      c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      return kEpilogueS2;
    case Follow::kOwnTailStraight:
      lifted::LoopHead(c, e);
      TailPair(Lo(c, kS0), Lo(c, kA0));
      return kEpilogue;
  }
  return kEpilogue;
}

}  // namespace

// The menu record store: a0 = the record kind (its lowest byte, signed; 0-14), a1 = the source
// record. No result.
void F_001F13B8(lifted::Context& c) {
  u32 at = game::kMenuRecordStore;
  for (;;) {
    if (const u32 b = BlockAt(at); b < kBlockCount) {
      at = RunBlock(c, b);
      continue;
    }
    if (const u32 b = BlockEndingAt(at); b < kBlockCount) {
      // A block's last instruction entered on its own, then on into the next block.
      lifted::LoopHead(c, at);
      if (BlockNumber(b).follow != Follow::kStoreTail) c.gpr[kRa] = R64(Sp(c) + kSaveRa);
      at += 4;
      continue;
    }
    lifted::LoopHead(c, at);
    switch (at) {
      // The entry: the kind, the frame and its saves, the range test, the table word of the kind
      // and the jump to it; each instruction goes on at the next.
      case game::kMenuRecordStore:
        Set(c, kA0, Lo(c, kA0) << 24);
        break;
      case game::kMenuRecordStore + 4:
        Set(c, kSp, Sp(c) - kFrameBytes);
        break;
      case game::kMenuRecordStore + 8:
        Set(c, kV1, static_cast<u32>(SLo(c, kA0) >> 24));
        break;
      case game::kMenuRecordStore + 12:
        W64(Sp(c) + kSaveRa, c.gpr[kRa]);
        break;
      case game::kMenuRecordStore + 16:
        W64(Sp(c) + kSaveS2, c.gpr[kS2]);
        break;
      case game::kMenuRecordStore + 20:
        c.gpr[kV0] = c.gpr[kV1] < kKinds ? 1 : 0;
        break;
      case game::kMenuRecordStore + 24:
        W64(Sp(c) + kSaveS1, c.gpr[kS1]);
        break;
      case kSwitchBranch:
        // The branch to the epilogue on v0 = 0, s0 stored in its delay slot on both paths.
        W64(Sp(c) + kSaveS0, c.gpr[kS0]);
        at = c.gpr[kV0] == 0 ? kEpilogue : kTableLoad;
        continue;
      case kSwitchBranch + 4:
        // The delay slot entered on its own, then on with the table load.
        W64(Sp(c) + kSaveS0, c.gpr[kS0]);
        break;
      case kTableLoad:
        // The first of the two instructions that form the table's address in v0.
        break;
      case kTableLoad + 4:
        Set(c, kV0, game::kKindTable4356D0);
        break;
      case kTableLoad + 8:
        Set(c, kV1, Lo(c, kV1) << 2);
        break;
      case kTableLoad + 12:
        Set(c, kV1, Lo(c, kV0) + Lo(c, kV1));
        break;
      case kTableLoad + 16:
        c.gpr[kA0] = ReadS32(Lo(c, kV1));
        break;
      case kKindJump: {
        const u32 target = Lo(c, kA0);
        if (lifted::EntryIndex(target, game::kMenuRecordStore) >= kInstructions) {
          lifted::TailCall(c, target);
          return;
        }
        if (!Accepted(target)) lifted::UnknownEntry(game::kMenuRecordStore, target);
        at = target;
        continue;
      }
      case kKindJumpSlot:
        at = kFirstBlock;
        continue;
      case kStoreTail:
        // The last 16 bytes of the record in the set, from s0 to a0: the first unit is charged
        // above, the other seven here.
        lifted::ChargeStretch(c, kStoreTail + 4, kStoreTailUnits - 1);
        TailPair(Lo(c, kS0), Lo(c, kA0));
        at = kEpilogue;
        continue;
      case kEpilogue:
        c.gpr[kRa] = R64(Sp(c) + kSaveRa);
        break;
      case kEpilogueS2:
        c.gpr[kS2] = R64(Sp(c) + kSaveS2);
        break;
      case kEpilogueS1:
        c.gpr[kS1] = R64(Sp(c) + kSaveS1);
        break;
      case kEpilogueS0:
        c.gpr[kS0] = R64(Sp(c) + kSaveS0);
        break;
      case kReturn:
        Set(c, kSp, Sp(c) + kFrameBytes);
        return;
      case kReturnSlot:
        // The return's delay slot entered on its own: sp given back, then on into the routine
        // that follows.
        Set(c, kSp, Sp(c) + kFrameBytes);
        lifted::TailCall(c, game::kVariant);
        return;
      default:  // the kind jump lets only the cases' addresses through: a fault of this translation
        lifted::Unreachable(game::kMenuRecordStore, at);
    }
    at += 4;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001F13B8, F_001F13B8, nullptr, 10768},
};
