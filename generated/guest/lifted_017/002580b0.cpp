// The hub submenus' preview and transfer routines (guest 0x2580b0-0x25a368): the preview's slot
// list text (0x2580b0), the part tallies of the previewed machine (the model index over part
// slots 1-3 at 0x258478 and the two slot bytes at 0x2585f8 and 0x258628), the preview's six gauge
// values (0x258658), the picture browser's reset, item step and per-frame step (0x258bd8,
// 0x258c68, 0x258d80), its draw (0x259250) and arrow markers (0x259598), the decimal digit
// string writer (0x259650), the upload of the progress data's picture (0x2597a0), the panel
// picture (0x2597f0), the two background disc reads (0x259948, 0x259970), the save and restore
// of the menu picture area in GS memory (0x259998, 0x259a20), the load of the entry records at
// every menu-mode start (0x259aa0), the entry unlock pass that follows it (0x259af8), and hub
// submenu 2's work-area set-up, state driver and draw step (0x259e70, 0x259ef8, 0x25a120), list
// builder (0x25a1a8) and window schedule (0x25a368).
//
// How these functions are written:
//  - The last call of the transfer and load routines, where it is one, is a tail call made after
//    sp and ra are given back.
//  - The digit writer keeps its copy of the digit table at sp+0 of a 48-byte frame (neither is
//    given; ten words need at least 40 bytes). Its two loops charge at their heads 0x2596f8 (the
//    count) and 0x259728 (the digits); its divisions trap at 0x259708 and 0x259764. A value below
//    0 or above 999,999,999 (outside the routine's range) stops the run, naming the routine and
//    the value, before anything is written.
//  - The slot list text keeps its colour quadword at sp+0, its text buffer at sp+16 and its copy
//    of the slot table at sp+48 of a 128-byte frame (none of them given). Every pass of its
//    loops (the table copy, the rows, and each byte a trim clears) charges one unit at its entry.
//    Its calls stand at entry + 8 (label), + 16 (own name copy), + 24 (empty-slot text), + 32 and
//    + 40 (the paired name copies for slots 11 and 10) and + 48 (value).
//  - The gauge values are in the per-instruction form: the case table at 0x4371f0 is read at run
//    time and each word taken as a jump target. The entry and the six block starts (A-F) cut the
//    routine into seven stretches, each charged on every arrival, one unit an instruction (the
//    instructions inside a stretch are not known, so no branch is folded with its delay slot);
//    each further pass of the gauge loop charges one unit at the entry. A table word inside a
//    stretch enters it there, charged from that instruction on, and runs its step: a block's
//    stretch the block; the entry's stretch the routine from its start with the registers as
//    they are (a second frame, a0 taken again as the slot records, gauge 0 again), which the same
//    word then reaches again for ever. A word outside the routine is a jump there with the
//    16-byte frame still open. Block B's calls stand at entry + 8 (slot 12), + 16 (slot 2,
//    kind 1), + 24 (slot 10), + 32 (slot 11), + 40 (slot 8) and + 48 (slot 9), block E's at + 56.
//  - The part tallies are leaf routines without a frame. The arrow markers draw from
//    entry + 8 (left) and + 16 (right).
//  - The picture browser's draw keeps its sprite colour at sp+0 and its caption colour at sp+16
//    of a 48-byte frame; its calls stand at entry + 8 (upload), + 16 (sprite), + 24 (send), + 32
//    (caption), + 40 and + 48 (arrows); its second pass charges one unit at its entry (the back
//    edge, whose address is not known). The panel picture keeps its colour at sp+0 of a 32-byte
//    frame and calls from entry + 8 (sprite) and + 16 (send).
//  - The picture browser's per-frame step charges each of the 11 passes of its window loop
//    one unit at its entry, and its calls stand at entry + 8 (the window), + 16 (the poll),
//    + 24 (the status line) and + 32 (the picture copy).
//  - The picture browser's reset calls from entry + 8 (the read) and + 16 (the close request).
//    Its item step has no frame; its search loop charges one unit a pass at its entry, and a
//    search that passes all 20 items without finding an offered one (no bit 0-19 of the offer
//    mask set, where the game's loop would never end) stops the run, naming the routine and the
//    mask, on the 21st pass.
//  - Hub submenu 2's driver calls from entry + 8 (the set-up), + 16 (the frame routine), + 24 (the
//    ready routine), + 32 (the poll), + 40 (the step routine) and + 48 (the prepare routine); its
//    two internal jumps (the poll on to the step call, the step path back to the ready call) charge
//    one unit each at its entry. The draw step calls the pass-0 routine from entry + 8 and the
//    pass-1 routine from + 16.
//  - Every pass of its list builder's and window schedule's loops (outer and inner) charges one
//    unit at their entry. The list builder makes its element calls from entry + 8; the schedule
//    opens window 0 from entry + 8 and window 1 from + 16.
//  - The entry unlock pass is in the per-instruction form: its condition tables at 0x437260 (mode
//    any) and 0x437290 (mode all) are read at run time and each word is taken as a jump target.
//    Its named addresses (the entry, the returns 0x259b8c and 0x259e1c of its two calls, and the
//    fourteen test block starts) cut it into seventeen stretches, each charged on every arrival,
//    one unit an instruction (the instructions inside a stretch are not known, so no branch is
//    folded with its delay slot). The loops whose heads are not known charge each further pass one
//    unit at their stretch's first address: the order scan and the entry loop at 0x259af8, the
//    condition loop at 0x259b8c, the item loop at 0x259e1c. A table word inside a stretch enters
//    it there, charged from that instruction on, and runs its step with the pass's counters as
//    they are: a test block's stretch the block; the entry's stretch the routine from its start (a
//    second frame, the pass from entry 0 again, which reaches the same word again for ever); the
//    stretch at 0x259b8c the length test and the conditions from type 0 (the same word again for
//    ever); the stretch at 0x259e1c the item loop's next code of the entry under test (the item
//    counter is 0 until an item loop has run, then where the last one ended), after which the
//    entry counts as unlocked without an order number. A word outside the routine is a jump there
//    with the 16-byte frame still open. A block folds by where it stands: those of
//    mode any with OR, those of mode all with AND, whichever table named it.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kSlotTableEntry2 = 0x01D268C0, kSlotTableEntry3 = 0x01D268D0;
constexpr u32 kBrowser = 0x7580;
constexpr u32 kSubmenu2End = 0x00441628;
constexpr u32 kLabelDepth = 0x004402B4, kEmptyTextDepth = 0x004402B8, kNameDepth = 0x004402BC;
constexpr u32 kF8 = Imm(8.0f), kF16 = Imm(16.0f), kF100 = Imm(100.0f), kF300 = Imm(300.0f), kF652 = Imm(652.0f),
              kF1000 = Imm(1000.0f);
constexpr u32 kF46 = Imm(46.0f), kF40_5 = Imm(40.5f), kF68 = Imm(68.0f), kF504 = Imm(504.0f), kF32 = Imm(32.0f),
              kF4 = Imm(4.0f);
constexpr u32 kStatusFormat = 0x00437208, kPulseRise = 0x004402CC, kPulseFall = 0x004402D0;
constexpr u32 kF0 = Imm(0.0f), kF12 = Imm(12.0f), kF200 = Imm(200.0f), kF128 = Imm(128.0f),
              kFMinus128 = Imm(-128.0f);
constexpr u32 kF120 = Imm(120.0f), kF240 = Imm(240.0f), kF180 = Imm(180.0f);
constexpr u32 kF28 = Imm(28.0f), kF148 = Imm(148.0f), kF208 = Imm(208.0f), kF476 = Imm(476.0f);

// The class key of a part number: its signed remainder modulo 100.
i32 ClassKey(i32 part) { return part % 100; }

// The tail call of a routine whose frame is given back first: the callee's results stay.
void TailCallFrom(Context& c, Frame& frame, u32 target) {
  frame.Leave();
  lifted::TailCall(c, target);
}

// The save and the restore of the menu picture area: the wait for idle GS paths,
// then the pixels and the CLUT moved by the transfer routine.
void MovePictureArea(Context& c, u32 entry, u32 transfer) {
  CallArgs(c, entry + 8, game::kSync, {0, 0});
  CallArgs(c, entry + 16, transfer, {R32(game::kHubPreviewWork) + 0x28E80, 0x2550, 0, 0, 256, 256, 19});
  CallArgs(c, entry + 24, transfer, {R32(game::kHubPreviewWork) + 0x3CE80, 0x3D90, 0, 0, 16, 16, 0});
}

// A background read of disc file base + a0 into the disc read buffer.
void BackgroundRead(Context& c, u32 entry, u32 base) {
  Frame frame(c, 16);
  const u32 file = base + Lo(c, kA0);
  CallArgs(c, entry + 8, game::kReadFile, {file, R32(game::kLoadBufferWord), 0, 0});
}

// The slot byte of part slot 2 or 3: 0 for an empty slot, else byte +136 of its data record.
void SlotByte(Context& c, u32 part_offset, u32 table_entry) {
  const i32 h = RS16(R32(game::kMachineWord) + part_offset);
  if (h == -1) {
    Set(c, kV0, 0);
    return;
  }
  const u32 record = R32(table_entry);
  Set(c, kV0, R8(R32(record + 32) + 136));
}

// ---- the entry unlock pass (per-instruction form) ----

constexpr u32 kAfterLength = 0x00259B8C, kAfterItem = 0x00259E1C;
constexpr u32 kUnlockFrame = 16;

// The test blocks: their starts in mode any (folding with OR) and mode all (folding with AND).
constexpr u32 kAnyBlocks[] = {0x00259BFC, 0x00259C0C, 0x00259C20, 0x00259C38, 0x00259C60, 0x00259C78, 0x00259C9C};
constexpr u32 kAllBlocks[] = {0x00259CD4, 0x00259CF0, 0x00259D0C, 0x00259D24, 0x00259D4C, 0x00259D60, 0x00259D84};

bool UnlockNamed(u32 a) {
  if (a == game::kUnlock || a == kAfterLength || a == kAfterItem) return true;
  for (u32 b : kAnyBlocks) {
    if (a == b) return true;
  }
  for (u32 b : kAllBlocks) {
    if (a == b) return true;
  }
  return false;
}

// The block (0 = A ... 6 = G) and its fold (true: AND) that the stretch starting at at serves;
// false when at starts no block.
bool BlockAt(u32 at, u32& block, bool& all) {
  for (u32 k = 0; k < 7; ++k) {
    if (at == kAnyBlocks[k] || at == kAllBlocks[k]) {
      block = k;
      all = at == kAllBlocks[k];
      return true;
    }
  }
  return false;
}

// The outcome of test block `block` for parameter p and condition type t; false for block D's
// "leave the result unchanged" (bit 0 of its status byte set), told by `keep`.
bool BlockOutcome(u32 block, u32 p, u32 t, bool& keep) {
  keep = false;
  switch (block) {
    case 0:
      return (R8(game::kProgress + 0xD0 + p) & 2) != 0;
    case 1:
      return (R8(game::kProgress + 0xD0 + p) & 4) != 0;
    case 2:
      return (R8(game::kProgress + 0x120 + p) & 1) != 0;
    case 3: {
      const u32 b = R8(game::kProgress + 0x120 + p);
      if ((b & 1) != 0) {
        keep = true;
        return false;
      }
      return (b & 2) != 0;
    }
    case 4:
      return RS16(game::kProgress + 0x08) == static_cast<i32>(p);
    case 5:
      return RS16(game::kProgress + 0x20 + 2 * (t - 5)) >= static_cast<i32>(p);
    default:
      return static_cast<i32>(p) >= RS16(game::kProgress + 0x14);
  }
}

// Charges the stretch that starts at at (entered at the kept entry when it lies inside).
void ChargeUnlockStretch(Context& c, StretchEntry& entry, u32 at) {
  entry.Charge(c, at, NextNamed(at, game::kHubSubmenu2SetUp, UnlockNamed));
}

// ---- the gauge values (per-instruction form) ----

constexpr u32 kGaugeBlocks[] = {0x00258700, 0x002587E8, 0x00258964, 0x00258A64, 0x00258AF4, 0x00258B7C};
constexpr u32 kGaugeFrame = 16;

bool GaugeNamed(u32 a) {
  if (a == game::kGauges) return true;
  for (u32 b : kGaugeBlocks) {
    if (a == b) return true;
  }
  return false;
}

// The scaling of a gauge block: (s / r) * f truncated to an integer, moved toward zero to a
// multiple of ten.
i32 GaugeScale(u32 sum, u32 reference, u32 factor) {
  const i32 n = static_cast<i32>(IntFromFloat(FloatMul(FloatDiv(sum, reference), factor)));
  return n - n % 10;
}

i32 GaugeFloor(i32 n, i32 t, i32 m) { return n <= t ? m : n; }

// The value of gauge block `block` (0 = A ... 5 = F) over the slot records at slots.
i32 GaugeBlock(Context& c, u32 block, u32 slots, bool excluded) {
  constexpr u32 kEntry = game::kGauges;
  auto present = [&](u32 k) { return RS16(slots + 64 * k + 48) != -1; };
  auto data = [&](u32 k) { return R32(slots + 64 * k + 32); };
  u32 sum = 0;
  bool any = false;
  auto add = [&](u32 term) {
    sum = FloatAdd(sum, FloatFromInt(term));
    any = true;
  };
  auto item = [&](u32 site, u32 id) {
    CallArgs(c, site, game::kItemValue, {id});
    add(Lo(c, kV0));
  };
  switch (block) {
    case 0:
      for (u32 k = 0; k < 4; ++k) {
        if (present(k)) add(R16(data(k) + 128));
      }
      if (!any) return 10;
      return GaugeFloor(static_cast<i32>(2u * static_cast<u32>(GaugeScale(sum, R32(0x004402C0), kF100)) - 100u),
                        29, 30);
    case 1:
      if (present(12)) item(kEntry + 8, R16(data(12) + 132));
      if (present(13)) add(R16(data(13) + 138));
      if (present(2)) {
        const u32 kind = R8(data(2) + 136);
        if (kind == 1) {
          item(kEntry + 16, R16(data(2) + 156));
        } else if (kind == 2) {
          add(R16(data(2) + 166));
        }
      }
      if (present(10)) item(kEntry + 24, R16(data(10) + 132));
      if (present(11) && !excluded) item(kEntry + 32, R16(data(11) + 132));
      if (present(8)) item(kEntry + 40, R16(data(8) + 132));
      if (present(9)) item(kEntry + 48, R16(data(9) + 136));
      if (!any) return 10;
      return GaugeFloor(GaugeScale(sum, R32(0x004402C4), kF300), 9, 10);
    case 2:
      for (u32 k = 0; k < 4; ++k) {
        if (!present(k)) continue;
        add(R16(data(k) + 130));
        add(R16(data(k) + 132));
      }
      if (!any) return 10;
      return GaugeFloor(GaugeScale(sum, R32(0x004402C8), kF100), 49, 50);
    case 3:
      if (present(3)) {
        add(R16(data(3) + 140));
        add(R16(data(3) + 158));
      }
      if (!any) return 10;
      return GaugeFloor(GaugeScale(sum, kF652, kF100), 29, 30);
    case 4: {
      CallArgs(c, kEntry + 56, game::kPartsTotal, {data(2), data(11), data(10), data(12), data(9)});
      const u32 total = FloatFromInt(Lo(c, kV0));
      if (!(FloatValue(total) > 0.0f)) return 10;
      return GaugeFloor(GaugeScale(total, kF1000, kF100), 9, 10);
    }
    default:
      return GaugeFloor(static_cast<i32>(20 * R8(R32(game::kMachineWord) + 166)), 19, 20);
  }
}

// ---- the picture sprite packets ----

constexpr u32 kSpriteColour = 0x00437220;

// Quadwords 0-5 of the picture packet: the A+D tag and the five register settings.
void PutPictureSettings(u32 p) {
  StoreFourWords(p, 5, 0x10000000, 14, 0);
  StorePair(p + 16, 0xFFFFFFFF, 0x3F);
  StorePair(p + 32, 0x30003, 0x47);
  StorePair(p + 48, 0x44, 0x42);
  StorePair(p + 64, 0, 0x14);
  StorePair(p + 80, 0x4007948621313240ull, 0x06);
}

// Quadword 6: the sprite's tag, blended or not.
void PutSpriteTag(u32 p, bool blended) { StoreFourWords(p + 96, 0x8002, blended ? 0x30AB4000 : 0x308B4000, 0x513, 0); }

}  // namespace

// The preview's slot list text: a0 = the box element; for each row but 4 and 11 its label at the
// box's left edge and its slot's name (or the empty-slot text) right-aligned at its right edge.
// v0 = 0.
void F_002580B0(lifted::Context& c) {
  const u32 box = Lo(c, kA0);
  Frame frame(c, 128);
  const u32 colour = frame.Sp(), text = frame.Sp() + 16, table = frame.Sp() + 48;
  W32(colour + 0, R32(game::kTextColour));
  W32(colour + 4, R32(0x00427204));
  W32(colour + 8, R32(0x00427208));
  W32(colour + 12, R32(box + 60));
  for (u32 k = 0; k < 17; ++k) {
    lifted::LoopHead(c, game::kFrameTexts);
    W32(table + 4 * k, R32(game::kSlotRowTable + 4 * k));
  }
  auto trim = [&] {
    W8(text + 18, 0);
    for (i32 k = 17; k >= 0 && R8(text + static_cast<u32>(k)) == 0x20; --k) {
      lifted::LoopHead(c, game::kFrameTexts);
      W8(text + static_cast<u32>(k), 0);
    }
  };
  auto copy_name = [&](u32 site, u32 source) {
    CallArgs(c, site, game::kCopyBytes, {text, source, 18});
    trim();
  };
  // The partner slot's name when that slot is filled and its data record's pairing flag is 1.
  auto paired = [&](u32 site, u32 partner) {
    const u32 record = game::kSlotRecords + 64 * partner;
    if (RS16(record + 48) == -1) return;
    const u32 data = R32(record + 32);
    if (data == 0 || R8(data + 128) != 1) return;
    copy_name(site, data);
  };
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, game::kFrameTexts);
    if (i == 4 || i == 11) continue;
    const u32 x = R32(box + 16), y = R32(box + 20);
    const u32 row_y = FloatAdd(FloatAdd(y, kF4), FloatMul(kF16, FloatFromInt(i)));
    PutArgs(c, {R32(game::kRowLabels + 4 * i), 255, colour});
    CallFloats(c, game::kFrameTexts + 8, game::kTitleText, {FloatAdd(x, kF8), row_y, R32(kLabelDepth)});
    const i32 slot = RS32(table + 4 * i);
    const u32 record = game::kSlotRecords + 64 * static_cast<u32>(slot);
    u32 depth = 0;
    if (RS16(record + 48) != -1 && R32(record + 32) != 0) {
      copy_name(game::kFrameTexts + 16, R32(record + 32));
      depth = R32(kNameDepth);
    } else {
      CallArgs(c, game::kFrameTexts + 24, game::kSprintf, {text, game::kEmptySlotText});
      if (slot == 11) {
        paired(game::kFrameTexts + 32, 10);
      } else if (slot == 10) {
        paired(game::kFrameTexts + 40, 11);
      }
      depth = R32(kEmptyTextDepth);
    }
    PutArgs(c, {text, 255, colour});
    CallFloats(c, game::kFrameTexts + 48, game::kRightText, {FloatSub(FloatAdd(x, R32(box + 24)), kF8), row_y, depth});
  }
  Set(c, kV0, 0);
}

// The model index of the previewed machine over part slots 1, 2 and 3 (0 to 71).
void F_00258478(lifted::Context& c) {
  const u32 r = R32(game::kMachineWord);
  i32 total = 0;
  const i32 h1 = RS16(r + 50);
  if (h1 != -1) {
    const i32 k = ClassKey(h1);
    total = k < 2 ? 24 : k < 4 ? 48 : 0;
  }
  const i32 h2 = RS16(r + 52);
  if (h2 != -1) {
    const i32 k = ClassKey(h2);
    total += k < 5 ? 8 : k < 9 ? 16 : 0;
  }
  const i32 h3 = RS16(r + 54);
  if (h3 != -1) {
    const i32 k = ClassKey(h3);
    i32 add = 7;
    if (k < 5) {
      add = 1;
    } else if (k < 8) {
      add = 2;
    } else if (k < 11) {
      add = 0;
    } else if (k < 14) {
      add = 4;
    } else if (k < 16) {
      add = 3;
    } else if (k < 21) {
      add = 5;
    } else if (k < 26) {
      add = 6;
    }
    total += add;
  }
  Set(c, kV0, static_cast<u32>(total));
}

// The slot byte of part slot 2.
void F_002585F8(lifted::Context& c) { SlotByte(c, 52, kSlotTableEntry2); }

// The slot byte of part slot 3.
void F_00258628(lifted::Context& c) { SlotByte(c, 54, kSlotTableEntry3); }

// The six gauge values of the previewed machine: a0 = the PreviewSlotRecord array; each value,
// 10 to 100, into word +40 of its gauge text element. v0 = 0, v1 = 100.
void F_00258658(lifted::Context& c) {
  StretchEntry entry;
  u32 at = game::kGauges;
  u64 ra = 0;
  u32 slots = 0, i = 0, element = 0;
  bool excluded = false;
  for (;;) {
    if (at == game::kGauges) {
      // The entry's stretch: the frame, the exclusion flag and the first pass.
      entry.Charge(c, game::kGauges, kGaugeBlocks[0]);
      OpenFrame(c, kGaugeFrame);
      ra = c.gpr[kRa];
      slots = Lo(c, kA0);
      const u32 machine = R32(game::kMachineWord);
      excluded = false;
      if (RS16(machine + 70) != -1) excluded = R8(R32(slots + 64 * 11 + 32) + 128) == 1;
      if (RS16(machine + 68) != -1 && R8(R32(slots + 64 * 10 + 32) + 128) == 1) excluded = true;
      i = 0;
    } else {
      // A block's stretch: its value into the element, then the next pass.
      entry.Charge(c, at, NextNamed(at, game::kBrowserReset, GaugeNamed));
      u32 block = 0;
      while (kGaugeBlocks[block] != at) ++block;
      i32 v = GaugeBlock(c, block, slots, excluded);
      if (v > 100) v = 100;
      W32(element + 40, static_cast<u32>(v));
      if (++i == 6) break;
      lifted::LoopHead(c, game::kGauges);
    }
    element = R32(game::kHubPreviewWork) + 28992 + 144 * i;
    const u32 w = R32(game::kGaugeCases + 4 * i);
    if (!entry.Jump(w, game::kGauges, game::kBrowserReset, GaugeNamed, at)) {
      // A word outside the routine: a jump there with the frame still open.
      lifted::TailCall(c, w);
      return;
    }
  }
  CloseFrame(c, kGaugeFrame);
  c.gpr[kRa] = ra;
  Set(c, kV0, 0);
  Set(c, kV1, 100);
}

// The picture browser's reset: resets PictureBrowserState, starts the read of item 0, asks
// window 10 to close and selects row 7 of the menu object table for one frame.
void F_00258BD8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 b = R32(game::kHubPreviewWork) + kBrowser;
  W8(b + 0x00, 0);
  W8(b + 0x01, 0xFF);
  W32(b + 0x70, 0x43480000);  // 200.0
  W32(b + 0x14, 0);
  for (u32 o : {0x02u, 0x04u, 0x05u, 0x06u, 0x07u}) W8(b + o, 0);
  W32(b + 0x08, 0);
  for (u32 o : {0x03u, 0x0Cu, 0x0Du, 0x0Eu}) W8(b + o, 0);
  W32(b + 0x10, 0);
  CallArgs(c, game::kBrowserReset + 8, game::kReadBrowserPicture, {0});
  CallArgs(c, game::kBrowserReset + 16, game::kCloseWindows, {10, 10});
  W32(game::kMenuWordE4, 7);
  W32(game::kSignal, 1);
}

// The picture browser's item step: a0 = direction (0 backward, else forward) to the next offered
// item, whose read it starts as its last act.
void F_00258C68(lifted::Context& c) {
  const bool forward = Lo(c, kA0) != 0;
  const u32 b = R32(game::kHubPreviewWork) + kBrowser;
  W8(b + 0x07, forward ? 2 : 1);
  W8(b + 0x02, R8(b + 0x01));
  W8(b + 0x06, 0);
  const u32 old = R8(b + 0x0C);
  for (u32 pass = 0;; ++pass) {
    lifted::LoopHead(c, game::kBrowserItem);
    if (pass == 20) lifted::UnknownCase(game::kBrowserItem, R32(R32(game::kEntriesWord) + 0x34));
    const i32 i = (RS8(b + 0x02) + (forward ? 1 : 19)) % 20;
    W8(b + 0x02, static_cast<u32>(i));
    const u32 mask = R32(R32(game::kEntriesWord) + 0x34);
    if (((mask >> static_cast<u32>(i)) & 1) != 0) break;
  }
  W8(b + 0x00, 0);
  const u32 slot = old == 0 ? 1 : 0;
  W8(b + 0x0C, slot);
  W8(b + 0x0D + slot, 0);
  W32(b + 0x10 + 4 * slot, 0);
  W32(b + 0x10 + 4 * (1 - slot), 0);
  Set(c, kA0, static_cast<u32>(RS8(b + 0x02)));
  lifted::TailCall(c, game::kReadBrowserPicture);
}

// The picture browser's per-frame step: the window on the 16th call after a reset, the load and
// cross-fade of a change under way (or the shown item following the window element), the arrow
// flags and their pulse.
void F_00258D80(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w = R32(game::kHubPreviewWork);
  const u32 b = w + kBrowser, e = w + 0x6F50;
  u32 u = R8(b + 0x03);
  for (u32 j = 0; j < 11; ++j) {
    lifted::LoopHead(c, game::kBrowserStep);
    if (j == 0 && u == 15) {
      const u32 l = R32(game::kScreenRecord);
      W32(l + 0, Imm(140.0f));
      W32(l + 4, Imm(24.0f));
      W32(l + 8, Imm(464.0f));
      W32(l + 12, Imm(40.0f));
      W32(l + 16, Imm(16.0f));
      W32(l + 20, Imm(16.0f));
      W32(l + 24, Imm(5.0f));
      W32(l + 28, Imm(50.0f));
      W32(l + 32, Imm(5.0f));
      W32(l + 36, Imm(125.0f));
      W32(l + 40, Imm(150.0f));
      W32(l + 44, Imm(128.0f));
      W32(l + 48, 0);
      W32(l + 52, 0);
      W32(l + 56, 0xFFFFFFFF);
      W32(l + 60, 0xFFFFFFFF);
      W32(l + 64, 10);
      W32(l + 68, 1);
      W32(l + 72, 0xFFFFFFFF);
      W8(l + 76, 0);
      W8(l + 77, 0xFF);
      CallArgs(c, game::kBrowserStep + 8, game::kWindow, {l});
    }
    u = R8(b + 0x03);
  }
  if (u < 255) W8(b + 0x03, u + 1);

  const i32 shown = RS8(b + 0x01), target = RS8(b + 0x02);
  auto item = [&](u32 table, i32 index) { return b + table + static_cast<u32>(4 * index); };
  if (shown != target) {
    const u32 slot = R8(b + 0x0C);
    const u32 other = slot == 0 ? 1 : 0;
    if (R8(b + 0x0D + slot) == 0) {
      CallArgs(c, game::kBrowserStep + 16, game::kPoll, {0});
      CallArgs(c, game::kBrowserStep + 24, game::kPrintf, {kStatusFormat, R32(game::kReadDone)});
      if (RS32(game::kReadDone) != 0) {
        CallArgs(c, game::kBrowserStep + 32, game::kCopyWords,
                 {b + 0xC0 + slot * 0x10420, R32(game::kLoadBufferWord), 0x4108});
        W8(b + 0x0D + slot, 1);
      }
    }
    auto count = [&](u32 s) {
      i32 n = RS32(b + 0x10 + 4 * s);
      if (n < 12) n += 1;
      W32(b + 0x10 + 4 * s, static_cast<u32>(n));
      return FloatFromInt(static_cast<u32>(n));
    };
    if (R8(b + 0x0D + slot) != 0) {
      const u32 f = count(slot);
      W32(item(0x70, target), FloatAdd(FloatDiv(FloatMul(f, kF0), kF12), kF200));
      W32(item(0x20, target), FloatDiv(FloatMul(f, kF128), kF12));
    }
    if (R8(b + 0x0D + other) != 0) {
      const u32 f = count(other);
      W32(item(0x70, shown), FloatAdd(FloatDiv(FloatMul(f, kF0), kF12), kF200));
      W32(item(0x20, shown), FloatAdd(FloatDiv(FloatMul(f, kFMinus128), kF12), kF128));
    }
    if (RS32(b + 0x10 + 4 * slot) == 12) {
      W8(b + 0x00, 1);
      W8(b + 0x01, R8(b + 0x02));
    }
  } else {
    if (R8(e + 0x41) != 0) W8(b + 0x00, 1);
    W32(item(0x20, shown), FloatFromInt(R32(e + 0x7C)));
  }

  if (R8(e + 0x40) == 1 && R8(e + 0x41) != 0) {
    W8(b + 0x05, 1);
    W8(b + 0x04, 1);
  }
  if (R8(e + 0x40) == 2) {
    W8(b + 0x04, 0);
    W8(b + 0x05, 0);
  }
  if (R16(b + 0x04) != 0) {
    const u32 phase = R8(b + 0x06);
    if (phase == 0) {
      W8(b + 0x06, 2);
      W32(b + 0x08, kF128);
    } else if (phase == 1) {
      const u32 x = FloatAdd(R32(b + 0x08), R32(kPulseRise));
      if (FloatBelow(x, kF128)) {
        W32(b + 0x08, x);
      } else {
        W8(b + 0x06, 2);
        W32(b + 0x08, kF128);
      }
    } else if (phase == 2) {
      const u32 x = FloatSub(R32(b + 0x08), R32(kPulseFall));
      if (FloatAbove(x, kF28)) {
        W32(b + 0x08, x);
      } else {
        W32(b + 0x08, kF28);
        W8(b + 0x06, 1);
        W8(b + 0x07, 0);
      }
    }
  }
}

// The picture browser's draw: the outgoing and the incoming item's picture and caption (or the
// shown item's alone), then the arrow icons.
void F_00259250(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 sprite = frame.Sp(), caption = frame.Sp() + 16;
  const u32 w = R32(game::kHubPreviewWork);
  const u32 b = w + kBrowser;
  for (u32 k = 0; k < 16; k += 4) W32(sprite + k, R32(kSpriteColour + k));
  W32(caption + 0, R32(game::kTextColour));
  W32(caption + 4, R32(0x00427204));
  W32(caption + 8, R32(0x00427208));
  auto pass = [&](i32 a, u32 s) {
    if (a == -1 || R8(b + 0x0D + s) == 0) return;
    CallArgs(c, game::kBrowserDraw + 8, game::kPictureUpload, {b + 0xC0 + s * 0x10420});
    const u32 p = GifPacketStart();
    PutPictureSettings(p);
    const u32 alpha_bits = R32(b + 0x20 + static_cast<u32>(4 * a));
    i32 alpha = static_cast<i32>(IntFromFloat(alpha_bits));
    if (RS32(w + 0x6FCC) < alpha) alpha = RS32(w + 0x6FCC);
    W32(sprite + 12, static_cast<u32>(alpha));
    if (alpha > 0) {
      PutSpriteTag(p, alpha != 128);
      PutArgs(c, {p + 112, 0x00427C60, sprite});
      CallFloats(c, game::kBrowserDraw + 16, game::kSpriteWriter,
                 {R32(b + 0x70 + static_cast<u32>(4 * a)), kF120, kF240, kF180, R32(0x004402D4)});
      CallArgs(c, game::kBrowserDraw + 24, game::kSender, {Lo(c, kV0)});
    }
    W32(caption + 12, IntFromFloat(R32(b + 0x20 + static_cast<u32>(4 * a))));
    PutArgs(c, {R32(0x00427B00 + static_cast<u32>(4 * a)), 255, caption});
    CallFloats(c, game::kBrowserDraw + 32, game::kSmallText, {kF180, R32(0x004402D8), R32(0x004402DC)});
  };
  const i32 shown = RS8(b + 0x01), target = RS8(b + 0x02);
  const u32 slot = R8(b + 0x0C);
  if (shown == target) {
    pass(shown, slot);
  } else {
    pass(shown, slot == 0 ? 1 : 0);
    if (RS8(b + 0x01) != RS8(b + 0x02)) {
      lifted::LoopHead(c, game::kBrowserDraw);  // the pass loop's back edge
      pass(target, slot);
    }
  }
  if (R8(b + 0x04) != 0) {
    PutArgs(c, {2});
    CallFloats(c, game::kBrowserDraw + 40, game::kIcon, {kF148, kF208, R32(0x004402E0)});
  }
  if (R8(b + 0x05) != 0) {
    PutArgs(c, {3});
    CallFloats(c, game::kBrowserDraw + 48, game::kIcon, {kF476, kF208, R32(0x004402E4)});
  }
}

// The picture browser's arrow markers: the left and the right one, each when its arrow byte is
// set, with the fading alpha where the selector names it, else 28.0.
void F_00259598(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w = R32(game::kHubPreviewWork);
  if (R8(w + 0x7584) != 0) {
    const u32 alpha = R8(w + 0x7587) < 2 ? R32(w + 0x7588) : kF28;
    PutArgs(c, {2});
    CallFloats(c, game::kBrowserMarkers + 8, game::kMarker, {kF148, kF208, R32(game::kLeftDepth4402E8), alpha});
  }
  if (R8(w + 0x7585) != 0) {
    const u32 selector = R8(w + 0x7587);
    const u32 alpha = selector == 2 || selector == 0 ? R32(w + 0x7588) : kF28;
    PutArgs(c, {3});
    CallFloats(c, game::kBrowserMarkers + 16, game::kMarker, {kF476, kF208, R32(game::kRightDepth4402EC), alpha});
  }
}

// The decimal digit string writer: a0 = value (0 to 999,999,999), a1 = destination.
void F_00259650(lifted::Context& c) {
  const i32 value_in = SLo(c, kA0);
  const u32 dest = Lo(c, kA1);
  if (value_in < 0 || value_in > 999999999) lifted::UnknownCase(game::kDigits, static_cast<u32>(value_in));
  Frame frame(c, 48);
  const u32 table = frame.Sp();
  for (u32 d = 0; d < 10; ++d) W32(table + 4 * d, R32(game::kDigitTable437230 + 4 * d));
  i32 value = value_in;
  u32 n = 1;
  i32 p = 10;
  if (value >= 10) {
    i32 q = 0;
    do {
      lifted::LoopHead(c, 0x002596F8);
      p = static_cast<i32>(static_cast<u32>(p) * 10u);
      if (p == 0) lifted::Trap(0x00259708);
      q = value / p;
      ++n;
    } while (q != 0);
  }
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x00259728);
    p = p / 10;
    if (p == 0) lifted::Trap(0x00259764);
    const i32 d = value / p;
    value = value % p;
    CallArgs(c, game::kDigits + 8, game::kCopyBytes, {dest + i, R32(table + 4 * static_cast<u32>(d)), 1});
  }
  W8(dest + n, 0);
}

// The upload of the progress data's picture to GS memory, when one is stored.
void F_002597A0(lifted::Context& c) {
  Frame frame(c, 16);
  if (R32(game::kMenuDataBlock0) == 0) {
    Set(c, kA0, game::kMenuDataBlock0);
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kSavedPictureUpload + 8, game::kUploadSync, {game::kMenuDataBlock0, 0x25D0, 0x3DB8});
  PutArgs(c, {0, 0});
  TailCallFrom(c, frame, game::kSync);
}

// The panel picture: a0 = the window record; the texture area once at a fixed place, faded with
// the record's fade level.
void F_002597F0(lifted::Context& c) {
  const u32 window = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 colour = frame.Sp();
  for (u32 k = 0; k < 12; k += 4) W32(colour + k, R32(kSpriteColour + k));
  W32(colour + 12, R32(window + 0x7C));
  const u32 p = GifPacketStart();
  PutPictureSettings(p);
  PutSpriteTag(p, true);
  PutArgs(c, {p + 112, 0x00427C80, colour});
  CallFloats(c, game::kPanelPicture + 8, game::kSpriteWriter, {kF200, kF120, kF240, kF180, R32(0x004402F0)});
  CallArgs(c, game::kPanelPicture + 16, game::kSender, {Lo(c, kV0)});
}

// A background read of disc file 2470 + a0.
void F_00259948(lifted::Context& c) { BackgroundRead(c, game::kRead2470, 2470); }

// A background read of disc file 2450 + a0 (the picture of browser item a0).
void F_00259970(lifted::Context& c) { BackgroundRead(c, game::kReadBrowserPicture, 2450); }

// The save of the menu picture area and its CLUT from GS memory into HubSubmenuWork.
void F_00259998(lifted::Context& c) {
  Frame frame(c, 16);
  MovePictureArea(c, game::kReadPicture, game::kGsToMemory);
  CallArgs(c, game::kReadPicture + 32, game::kSync, {0, 0});
  PutArgs(c, {0});
  TailCallFrom(c, frame, game::kFlushCache);
}

// The restore of the menu picture area and its CLUT from HubSubmenuWork into GS memory.
void F_00259A20(lifted::Context& c) {
  Frame frame(c, 16);
  MovePictureArea(c, game::kPreviewUpload, game::kMemoryToGs);
  PutArgs(c, {0, 0});
  TailCallFrom(c, frame, game::kSync);
}

// The menu-start load of disc file 1999: a0 = the first free address of the caller's working
// memory; v0 = the first free address behind the 42240-byte copy of the entry records.
void F_00259AA0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kWorkTable + 8, game::kRoundUp, {Lo(c, kA0), 16});
  const u32 p = Lo(c, kV0);
  W32(game::kEntryTableWord, p);
  CallArgs(c, game::kWorkTable + 16, game::kReadFile, {1999, R32(game::kLoadBufferWord), 0, 1});
  CallArgs(c, game::kWorkTable + 24, game::kCopyWords, {p, R32(game::kLoadBufferWord), 10560});
  Set(c, kV0, p + 0xA500);
}

// The entry unlock pass at menu start: v0 = 1 when it unlocked at least one entry, else 0.
void F_00259AF8(lifted::Context& c) {
  // Where a step goes on besides a stretch of the routine: the return, or a jump out of it.
  constexpr u32 kDone = 0, kLeave = 1;
  StretchEntry entry;
  u64 ra = 0;
  u32 n = 0, i = 0, t = 0, k = 0, r = 0, p = 0, leave = 0;
  bool mode_all = false, result = false, enabled = false, unlocked_any = false;
  // The entry loop from entry i on: the length of the next locked entry's text.
  auto next_entry = [&]() -> u32 {
    for (; i < 80; ++i) {
      if (i != 0) lifted::LoopHead(c, game::kUnlock);
      if (R8(game::kEntryFlags + i) != 0) continue;
      r = R32(game::kEntryTableWord) + 528 * i;
      CallArgs(c, kAfterLength - 8, game::kStringLength, {r});
      return kAfterLength;
    }
    return kDone;
  };
  // The item loop of entry i from code k on; then the entry counts as unlocked.
  auto next_item = [&]() -> u32 {
    for (; k < 32; ++k) {
      if (k != 0) lifted::LoopHead(c, kAfterItem);
      r = R32(game::kEntryTableWord) + 528 * i;
      const i32 code = RS16(r + 0x90 + 2 * k);
      if (code == -1) continue;
      const i32 q = code / 100, m = code % 100;
      CallArgs(c, kAfterItem - 8, game::kGiveItem, {0, static_cast<u32>(static_cast<i32>(static_cast<i8>(q))),
                                              static_cast<u32>(m)});
      return kAfterItem;
    }
    unlocked_any = true;
    ++i;
    return next_entry();
  };
  // The condition loop from type t on: the jump through the mode's table; after the last type,
  // the unlock when the conditions hold.
  auto next_condition = [&]() -> u32 {
    for (; t < 9; ++t) {
      if (t != 0) lifted::LoopHead(c, kAfterLength);
      if (R8(r + 0x40 + t) == 0) continue;
      enabled = true;
      p = R32(r + 0x50 + 4 * t);
      const u32 w = R32((mode_all ? game::kAllTable : game::kAnyTable) + 4 * t);
      u32 to = 0;
      if (!entry.Jump(w, game::kUnlock, game::kHubSubmenu2SetUp, UnlockNamed, to)) {
        leave = w;
        return kLeave;
      }
      return to;
    }
    if (!enabled || !result) {
      ++i;
      return next_entry();
    }
    W8(game::kEntryFlags + i, n);
    n += 1;
    k = 0;
    return next_item();
  };
  u32 at = game::kUnlock;
  for (;;) {
    if (at == kDone || at == kLeave) break;
    ChargeUnlockStretch(c, entry, at);
    u32 block = 0;
    bool all = false;
    if (at == game::kUnlock) {
      // The frame, the next order number and the entry loop from entry 0.
      ra = c.gpr[kRa];
      OpenFrame(c, kUnlockFrame);
      n = 0;
      for (u32 e = 0; e < 80; ++e) {
        if (e != 0) lifted::LoopHead(c, game::kUnlock);
        const u32 b = R8(game::kEntryFlags + e);
        if (b != 0 && (b & 0x7F) > n) n = b & 0x7F;
      }
      n += 1;
      unlocked_any = false;
      i = 0;
      at = next_entry();
    } else if (at == kAfterLength) {
      // The length test, then the conditions from type 0.
      if (Lo(c, kV0) == 0) {
        ++i;
        at = next_entry();
        continue;
      }
      mode_all = R8(r + 0x31) != 0;
      result = mode_all;
      enabled = false;
      t = 0;
      at = next_condition();
    } else if (at == kAfterItem) {
      ++k;
      at = next_item();
    } else {
      BlockAt(at, block, all);
      bool keep = false;
      const bool outcome = BlockOutcome(block, p, t, keep);
      if (!keep) result = all ? (result && outcome) : (result || outcome);
      ++t;
      at = next_condition();
    }
  }
  if (at == kLeave) {
    // A word outside the routine: a jump there with the frame still open.
    lifted::TailCall(c, leave);
    return;
  }
  CloseFrame(c, kUnlockFrame);
  c.gpr[kRa] = ra;
  Set(c, kV0, unlocked_any ? 1 : 0);
}

// Hub submenu 2's work-area set-up: clears the work block behind the menu work area's first 64
// bytes and writes the initial SubmenuStateRecord (requested state 1).
void F_00259E70(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 base = R32(game::kWorkAreaWord440B8C);
  W32(game::kEntryHeaderWord, base);
  W32(kSubmenu2End, base + 0x30AD70);
  W32(game::kWorkAreaWord, base + 64);
  CallArgs(c, game::kHubSubmenu2SetUp + 8, game::kZeroFill, {base + 64, 0xC2B4C});
  W8(R32(game::kWorkAreaWord) + 0, 0);
  W8(R32(game::kWorkAreaWord) + 1, 1);
  W8(R32(game::kWorkAreaWord) + 18, 1);
  W32(R32(game::kWorkAreaWord) + 12, 0);
  W8(R32(game::kWorkAreaWord) + 16, 0);
  W8(R32(game::kWorkAreaWord) + 5, 0xFF);
  W16(R32(game::kWorkAreaWord) + 34, 1);
  W16(R32(game::kWorkAreaWord) + 32, 0);
}

// Hub submenu 2's per-frame state driver: v0 = the new frame counter, v1 = the record address.
void F_00259EF8(lifted::Context& c) {
  Frame frame(c, 16);
  auto rec = [] { return R32(game::kWorkAreaWord); };
  auto bump = [](u32 a) {
    if (R32(a) != 0xFFFFFFFF) W32(a, R32(a) + 1);
  };
  if (R32(game::kSetUpWord) == 0) {
    CallFrom(c, game::kHubSubmenu2Driver + 8, game::kHubSubmenu2SetUp);
    W32(game::kSetUpWord, 1);
  }
  u32 r = rec();
  if (R8(r + 0) != R8(r + 1)) {
    W8(r + 0, R8(r + 1));
    W8(r + 2, 0);
    W8(r + 3, 0);
    W32(r + 20, 0);
    W32(r + 24, 0);
    W8(r + 4, 0);
    W8(r + 6, 0);
    W8(r + 7, 0);
    W8(r + 8, 0);
  }
  const u32 state = R8(r + 0);
  if (state != 0) {
    const u32 e = game::kHandlerTable + 24 * state;
    CallFrom(c, game::kHubSubmenu2Driver + 16, R32(e + 8));
    r = rec();
    bump(r + 24);
    bool ready = R8(r + 2) != 0;
    if (!ready && R8(r + 6) != 0) {
      bool step = true;
      if (R8(r + 8) != 0) {
        CallFrom(c, game::kHubSubmenu2Driver + 32, game::kPoll);
        r = rec();
        step = R32(game::kReadDone) != 0;
        if (step) lifted::LoopHead(c, game::kHubSubmenu2Driver);  // on from the poll to the step call
      }
      if (step) {
        CallFrom(c, game::kHubSubmenu2Driver + 40, R32(e + 4));
        r = rec();
        W8(r + 2, Lo(c, kV0) & 0xFF);
        const u32 count = (R8(r + 7) + 1) & 0xFF;
        W8(r + 7, count);
        if (static_cast<i32>(count) < RS32(game::kCounts + 4 * state)) W8(r + 6, 0);
        ready = R8(r + 2) != 0;
        if (ready) lifted::LoopHead(c, game::kHubSubmenu2Driver);  // back to the ready call
      }
    } else if (!ready) {
      const u32 prepare = R32(e + 0);
      if (prepare != 0) {
        CallFrom(c, game::kHubSubmenu2Driver + 48, prepare);
        r = rec();
        W8(r + 8, Lo(c, kV0) & 0xFF);
      }
      W8(rec() + 6, 1);
    }
    if (ready) {
      CallFrom(c, game::kHubSubmenu2Driver + 24, R32(e + 12));
      r = rec();
      W8(r + 1, Lo(c, kV0) & 0xFF);
      bump(r + 20);
    }
  }
  r = rec();
  W32(r + 12, R32(r + 12) + 1);
  Set(c, kV0, R32(r + 12));
  Set(c, kV1, r);
}

// Hub submenu 2's draw step: a0 = pass (0 or other), a1 = field flag; v0 = the draw routine's.
void F_0025A120(lifted::Context& c) {
  Frame frame(c, 16);
  W32(game::kFieldWord, Lo(c, kA1));
  const u32 r = R32(game::kWorkAreaWord);
  const u32 state = R8(r + 0);
  if (state == 0) return;
  if (R8(r + 2) == 0 || R8(r + 6) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 e = game::kHandlerTable + 24 * state;
  if (Lo(c, kA0) == 0) {
    CallFrom(c, game::kHubSubmenu2Draw + 8, R32(e + 16));
  } else {
    CallFrom(c, game::kHubSubmenu2Draw + 16, R32(e + 20));
  }
}

// Hub submenu 2's list builder: the unlocked entries newest first into the entry list, their
// count, and the 80 row elements placed from the top index. v0 = 1.
void F_0025A1A8(lifted::Context& c) {
  Frame frame(c, 16);
  auto rec = [] { return R32(game::kWorkAreaWord); };
  for (u32 n = 0; n < 82; ++n) {
    lifted::LoopHead(c, game::kHubSubmenu2List);
    W8(rec() + 0x3230 + 4 * n, 0);
  }
  u32 o = 1;
  for (u32 r = 80; r >= 1; --r) {
    lifted::LoopHead(c, game::kHubSubmenu2List);
    for (u32 x = 0; x < 80; ++x) {
      lifted::LoopHead(c, game::kHubSubmenu2List);
      if ((R8(game::kEntryFlags + x) & 0x7F) == r) {
        W8(rec() + 0x3230 + 4 * o, 1);
        W8(rec() + 0x3231 + 4 * o, x);
        ++o;
      }
    }
  }
  W32(game::kListCount, o - 1);
  W8(rec() + 36, 0);
  W8(rec() + 37, 1);
  for (u32 k = 40; k < 44; ++k) W8(rec() + k, 0);
  const i32 high = RS16(rec() + 34), low = RS16(rec() + 32);
  W32(rec() + 44, 0);
  const i32 top = high - low - 1;
  u32 y = FloatSub(kF46, FloatMul(FloatFromInt(static_cast<u32>(top)), kF40_5));
  for (u32 i = 0; i < 80; ++i) {
    lifted::LoopHead(c, game::kHubSubmenu2List);
    const u32 element = rec() + 48 + 160 * i;
    PutArgs(c, {element, 2, 99, 119, 255, 134, 45, static_cast<u32>(15 + 5 * (static_cast<i32>(i) - top))});
    CallFloats(c, game::kHubSubmenu2List + 8, game::kElementInit, {kF68, y, kF504, kF32, kF4});
    y = FloatAdd(y, kF40_5);
  }
  Set(c, kV0, 1);
}

// Hub submenu 2's window schedule: opens window k on state frame 5 + 6k (k = 0, 1). v0 = 0.
void F_0025A368(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 k = 0; k < 2; ++k) {
    lifted::LoopHead(c, game::kSchedule);
    if (RS32(R32(game::kWorkAreaWord) + 24) == static_cast<i32>(5 + 6 * k)) {
      CallArgs(c, game::kSchedule + 8 + 8 * k, game::kWindow, {R32(game::kScreenStateWord) + 80 * k});
    }
  }
  Set(c, kV0, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002580B0, F_002580B0, nullptr, 968},
    {0x00258478, F_00258478, nullptr, 384},
    {0x002585F8, F_002585F8, nullptr, 48},
    {0x00258628, F_00258628, nullptr, 48},
    {0x00258658, F_00258658, nullptr, 1408},
    {0x00258BD8, F_00258BD8, nullptr, 144},
    {0x00258C68, F_00258C68, nullptr, 280},
    {0x00258D80, F_00258D80, nullptr, 1232},
    {0x00259250, F_00259250, nullptr, 840},
    {0x00259598, F_00259598, nullptr, 184},
    {0x00259650, F_00259650, nullptr, 336},
    {0x002597A0, F_002597A0, nullptr, 80},
    {0x002597F0, F_002597F0, nullptr, 344},
    {0x00259948, F_00259948, nullptr, 40},
    {0x00259970, F_00259970, nullptr, 40},
    {0x00259998, F_00259998, nullptr, 136},
    {0x00259A20, F_00259A20, nullptr, 128},
    {0x00259AA0, F_00259AA0, nullptr, 88},
    {0x00259AF8, F_00259AF8, nullptr, 888},
    {0x00259E70, F_00259E70, nullptr, 136},
    {0x00259EF8, F_00259EF8, nullptr, 552},
    {0x0025A120, F_0025A120, nullptr, 136},
    {0x0025A1A8, F_0025A1A8, nullptr, 448},
    {0x0025A368, F_0025A368, nullptr, 120},
};
// clang-format on
