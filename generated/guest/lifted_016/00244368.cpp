// The hub sub-screen's submenu module and the hub submenu's machine preview support (guest
// 0x244368-0x247d37): the preview's work areas, part model file read, slot records from a part
// file and from resident models, and model matrices; the module's start-up entry, its layout and
// clearing, its state driver and draw step; the list state's entry table reload, entry list
// build, window opener, update handler, row drawing and cursor overlay; the picture state's data
// file read step, set-up, window opener and update handler.
//
// How these functions are written:
//  - The state driver keeps s0 = 0x4270d0, s1 = 24 and s2 = 0x420000 while it runs, with the
//    caller's s0, s1, s2 and ra saved in its 64-byte frame at +0, +16, +32 and +48; its calls go
//    from the sites entry + 8 (the module start), + 16 (frame handler), + 24 (step-start), + 32
//    (disc poll), + 40 (step-finish) and + 48 (update), in that calling order.
//  - The list build saves f20 at +48 and f21 at +56 of its 64-byte frame and gives them back;
//    the row positions themselves are carried in host locals.
//  - The list build's search for an offered entry raises the progress value until an entry is
//    offered. When no entry is offered at any of the 65536 progress values (so the guest would
//    search for ever), it stops the run with UnknownCase(0x245330, 65536) after 65536 raises,
//    the value having come round to where it began.
//  - The list update's calls go from its own sites in the order its steps write them: entry + 8
//    (copy of the preselected entry), + 16 (row animation while leaving), + 24, + 32, + 40, + 48
//    (the move sound of up, down, L1, R1), + 56 (confirm sound), + 64 (copy of the confirmed
//    entry), + 72 (window close), + 80 (cancel sound), + 88 (row re-initialisation), + 96 (row
//    animation in the placement); f20 is saved at +96 of its 112-byte frame and given back. The
//    window opener lowers sp by 64 and stores nothing; its one call is at entry + 8.
//  - The row drawing's calls go from entry + 8 (box), + 16 (name), + 24 (marker text), + 32 (first
//    fixed text), + 40 (number format), + 48 (number), + 56 (second fixed text), + 64 and + 72
//    (the two icons); it saves f20-f24 at +192 ... +224 of its 240-byte frame and gives them back,
//    carrying its own values in host locals. The overlay's calls go from entry + 8 (frame), + 16
//    and + 24 (the two markers); it holds 0.0 and 448.0 in f20 and f21 during its row loop, saved
//    at +80 and +88 of its 96-byte frame. Both row loops charge their named heads.
//  - The picture set-up's calls go from entry + 8 and + 16 (the two copies), + 24 (upload), + 32,
//    + 40, + 48 (picture, thumbnail and marker sprites), + 56 (text), + 64 (list state), + 72
//    (volume); each sprite's eight stack arguments are written as 64-bit slots at sp+0 ... sp+56
//    of its 400-byte frame, and f20-f24 are saved at +352 ... +384 and given back.
//  - The slot record routine's calls go from entry + 8 (palettes), + 16 (header copy), + 24 (skip a
//    picture), + 32 (palette copy), + 40 (cache write-back), + 48 and + 56 (set or move a
//    picture's TEX0), + 64 (place), + 72 and + 80 (set or move a part model's texture entries),
//    + 88 (part copy) and + 96 (round-up); nothing of its 208-byte frame is read, so nothing is
//    written there. The colour step and the draw-record step are host helpers shared with the
//    slot records from resident models.
//  - The slot records from resident models are in the per-instruction form, cut at its entry, the
//    five block entries 0x244b90, 0x244bb0, 0x244bd4, 0x244bf8, 0x244c1c, the first instruction
//    after its own first part 0x244cb0 and the draw-record step 0x244d64; every own instruction
//    (0x2449a8-0x244cac, 0x244d64-0x244e74) is a valid table target and enters the stretch that
//    holds it. A table target in 0x244cb0-0x244d60 or outside the routine is a tail call with the
//    frame open and the registers as they are. The code after the blocks (the index stores and the
//    slot step's jump) has no address of its own: it lies in block 5's stretch, and when reached
//    from the blocks 1 to 4 or from the entry's stretch (slots outside 9..13) it runs there with
//    no further charge. Its 192-byte frame holds the saves (s0-s7 at +32 ... +144, fp at +160,
//    ra at +176), the two block indexes at +0 and +4, the cursor word's address at +16 and the
//    slot flag at +20; the write position is a host local. Calls: + 8 (palettes), + 16 (round-up);
//    further passes of the loops inside a stretch are charged at its first address.
//  - The picture screen's update handler is in the per-instruction form: a budget unit for every
//    one of its 1,026 instructions, charged stretch by stretch, and every own instruction a valid
//    target of its stage table. Its stretches start at its known addresses: the entry, the closing
//    transition 0x246dd0, the sub-steps 0x246fa4, the search 0x2471dc, the five stage cases, the
//    frame tail 0x247740, the text list 0x247840, the thumbnails 0x247928, the confirm 0x24795c,
//    the box steps 0x247988, the three box openers, the box update 0x247be8, the close 0x247c34,
//    the exit's three entries 0x247cf4, 0x247cf8, 0x247cfc and the last slot 0x247d34 (the
//    return's delay slot: entered on its own it raises sp by 288 and goes on at 0x247d38). The
//    search entries 0x2471e0 and 0x2471e8 and the close entry 0x247c38 lie inside the stretches
//    before them, whose steps give the same result from either entry. Every value one stretch
//    hands to the next lives in the guest registers and the 288-byte frame the game's code lays
//    out (s0-s7, fp, ra at +96 ... +240, f20-f22 at +256 ... +272, the element addresses at +56
//    ... +72, the stage flag at +76, the text width at +48 and +52, the box set-up's ninth float
//    at +0). Its calls count their sites from the first address of the stretch that makes them. The
//    cross-fade cases load constants of their own into f20-f22, which are not known; they are left
//    as the prologue set them (the exit gives back the caller's values either way).
//  - The loops (the table scan, the search, the slot clearing, the row loops, the slot scans of
//    the page moves, the window openers' eleven passes, the picture set-up's uploads, sprite
//    loops and clears) charge one unit a pass at the routine's entry; those of the picture
//    screen's update handler (the stage search, the marker, flag, thumbnail, box and sprite
//    loops) charge each further pass at their stretch's first address.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The machine preview's data.
constexpr u32 kPreviewColours = 0x01D24A10, kPreviewPalette256 = 0x01D24B10, kPreviewPalette64 = 0x01D24F10;
constexpr u32 kSlot4Tbp = 12608, kSlot4Cbp = 15520, kMoveTbp = 1536, kMoveCbp = 64;

// The row drawing's game data: colours, depths and texts.
constexpr u32 kDepthName = 0x004400D8, kDepthMarker = 0x004400DC, kDepthFirst = 0x004400E0, kDepthNumber = 0x004400E4,
              kDepthSecond = 0x004400E8, kDepthIconUp = 0x004400EC, kDepthIconDown = 0x004400F0,
              kDepthMarkerUp = 0x004400F4, kDepthMarkerDown = 0x004400F8, kMarkerText = 0x00436B10,
              kFirstText = 0x00440DE0, kNumberFormat = 0x00440DE8, kSecondText = 0x00440DF0;

// The picture screen's game data and menu state words.
constexpr u32 kThumbnailSource = 0x00427090, kMarkerSource = 0x004270B0, kPictureTextString = 0x00436B20;
constexpr u64 kSpriteTest = 0x30003, kSpriteAlpha = 72;

// Menu pad bits and sounds.
constexpr u64 kPadUp = 0x10, kPadDown = 0x40, kPadL1 = 0x400, kPadR1 = 0x800, kPadConfirm = 0x20000000,
              kPadCancel = 0x40000000;
constexpr u32 kSoundMove = 1001, kSoundConfirm = 1002, kSoundCancel = 1003;

// The module's state machine in game data.
constexpr u32 kStateRow = 24;
constexpr u32 kRowStepStart = 0, kRowStepFinish = 4, kRowFrame = 8, kRowUpdate = 12, kRowDraw0 = 16,
              kRowDraw1 = 20;

// SubmenuWorkArea fields.
constexpr u32 kState = 0, kRequested = 1, kSetupDone = 2, kLeave = 3, kFinished = 4, kStep = 5, kStepStarted = 6,
              kWaiting = 7, kUpdateFrames = 8, kCalls = 12, kConfirmPending = 16, kPreselected = 17, kReload = 18,
              kChosen = 19, kStateFrames = 20, kCursorRow = 32, kCursorSlot = 34, kSettled = 36, kMoving = 37,
              kIconUp = 40, kIconDown = 41, kGlowPhase = 42, kGlowWhich = 43, kGlowAlpha = 44, kRows = 48,
              kListRow = 160, kEntryList = 0x1930, kListSlots = 42, kPrivateSource = 0x1A10,
              kPictureSprites = 0x1A30, kThumbnailSprites = 0x1C30, kMarkerSprites = 0x1E30, kPictureText = 0x2230,
              kPictureListState = 0x2740, kPictureList = 0x2790;
// SubmenuListRow fields (its MenuElement).
constexpr u32 kRowY = 4, kRowHeight = 12, kRowFullHeight = 28, kRowAlpha = 76, kRowX = 16, kRowTargetY = 20,
              kRowState = 32, kRowFrames = 33, kRowHighlight = 34, kRowDelay = 35;
constexpr u32 kWorkAreaWords = 3556;

// SubmenuEntryRecord fields.
constexpr u32 kEntrySize = 64, kEntries = 40, kFirstValue = 32, kValueCount = 33;
constexpr u32 kEntryFile = 2100, kPictureFileBase = 2101;

constexpr u32 kF46 = 0x42380000, kF40p5 = 0x42220000, kF68 = 0x42880000, kF504 = 0x43FC0000, kF32 = 0x42000000,
              kF4 = 0x40800000, kF0 = 0x00000000, kF370 = 0x43B90000, kF128 = 0x43000000, kF28 = 0x41E00000,
              kF448 = 0x43E00000, kFHalf = 0x3F000000, kF8 = 0x41000000, kF400 = 0x43C80000, kF324 = 0x43A20000,
              kF20 = 0x41A00000, kF412 = 0x43CE0000, kF15 = 0x41700000, kF72 = 0x42900000, kF5 = 0x40A00000,
              kF580 = 0x44110000, kF52 = 0x42500000, kF376 = 0x43BC0000, kF1 = 0x3F800000, kF104 = 0x42D00000,
              kF56 = 0x42600000, kF432 = 0x43D80000, kF240 = 0x43700000, kF472 = 0x43EC0000, kF40 = 0x42200000,
              kF184 = 0x43380000, kF96 = 0x42C00000, kF16 = 0x41800000, kF24 = 0x41C00000, kF36 = 0x42100000,
              kF308 = 0x439A0000, kF568 = 0x440E0000, kF124 = 0x42F80000, kF488 = 0x43F40000, kF156 = 0x431C0000,
              kF50 = 0x42480000, kF125 = 0x42FA0000, kF150 = 0x43160000;

u32 Work() { return R32(game::kSubmenuState); }

// Adds 1 to the s32 at a unless it holds -1.
void CountUp(u32 a) {
  if (RS32(a) != -1) W32(a, R32(a) + 1);
}

// The current state's row of the state table.
u32 StateRow() { return game::kStateTable4270D0 + kStateRow * R8(Work() + kState); }

// Whether entry i of the table at t is offered at the current progress value.
bool Offered(u32 t, u32 i) {
  const u32 e = t + kEntrySize * i;
  if (RS16(game::kListAll) != 0) return R8(e + kValueCount) != 0;
  const i32 v = RS16(game::kProgress3B8C88);
  const i32 first = static_cast<i32>(R8(e + kFirstValue));
  const i32 count = static_cast<i32>(R8(e + kValueCount));
  return first <= v && v < first + count && (R8(game::kFlagBytes + i) & 0x02) == 0;
}

// The colour step of the preview slot routines: for the painted slots 0..3, the slot's colour set
// into the colour table and the palettes built from it. Whether the slot has a colour set. Each
// pass of its loop is charged at head (only the further passes when further_only).
bool PreviewColours(Context& c, u32 head, bool further_only, u32 site, u32 machine, u32 slot) {
  if (slot > 3) return false;
  const u32 set = machine + 80 + 15 * (slot + 1);
  for (u32 j = 0; j < 5; ++j) {
    if (j != 0 || !further_only) lifted::LoopHead(c, head);
    for (u32 k = 0; k < 3; ++k) W32(kPreviewColours + 12 * j + 4 * k, R8(set + 3 * j + k));
  }
  CallArgs(c, site, game::kBuildPalettes, {kPreviewColours, kPreviewPalette256});
  return true;
}

// The draw-record step: one PreviewPartDrawRecord per mesh of each part model the slot record
// notes. Its loops' passes are charged at head (only the further ones when further_only).
void PreviewDrawRecords(Context& c, u32 head, bool further_only, u32 slot_record) {
  if (R32(slot_record + 8) == 0) return;
  bool first = true;
  auto pass = [&] {
    if (!first || !further_only) lifted::LoopHead(c, head);
    first = false;
  };
  for (u32 m = 0; m < 2; ++m) {
    pass();
    if (m == 1 && R32(slot_record + 12) == 0) break;
    const u32 model = R32(slot_record + 8 + 4 * m), count = R32(slot_record + 4 * m);
    u32 out = R32(slot_record + 40 + 4 * m);
    for (u32 r = 0; r < count; ++r) {
      pass();
      const u32 mesh = model + 16 + 80 * r;
      W32(out + 0, R32(game::kAreaTableD24A00 + 0));
      W32(out + 4, R32(game::kAreaTableD24A00 + 4));
      W32(out + 8, R32(game::kAreaTableD24A00 + 8));
      W32(out + 12, model + R32(mesh + 52));
      W32(out + 16, model + R32(mesh + 60));
      W32(out + 20, model + R32(mesh + 68));
      out += 32;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The preview's three 64 KiB work areas: a0 = the address at or after which they go; v0 = the
// first address after them.
// ---------------------------------------------------------------------------------------------

void F_00244368(lifted::Context& c) {
  {
    Frame frame(c, 16);
    CallArgs(c, game::kPreviewAreas + 8, game::kRoundUp, {Lo(c, kA0), 16});
  }
  const u32 a = Lo(c, kV0);
  W32(game::kAreaTableD24A00 + 0, a);
  W32(game::kAreaTableD24A00 + 4, a + 0x10000);
  W32(game::kAreaTableD24A00 + 8, a + 0x20000);
  Set(c, kV0, a + 0x30000);
  Set(c, kV1, a + 0x20000);
}

// ---------------------------------------------------------------------------------------------
// The background read of one slot's part model file: a0 = the machine record, a1 = slot, a2 =
// destination; ends in a tail call of the disc reader.
// ---------------------------------------------------------------------------------------------

void F_002443B0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), slot = Lo(c, kA1), destination = Lo(c, kA2);
  const i32 part = RS16(record + 48 + 2 * slot);
  const i32 q = part / 100, r = part % 100;
  const u32 file = R32(game::kPartFileTable + 4 * slot) + static_cast<u32>(r);
  c.hi = S32(static_cast<u32>(r));
  c.lo = S32(static_cast<u32>(q));
  Set(c, kV0, static_cast<u32>(r));
  Set(c, kV1, static_cast<u32>(part));
  PutArgs(c, {file, destination, 0, 0});
  lifted::TailCall(c, game::kReadFile);
}

// ---------------------------------------------------------------------------------------------
// One slot's record from a preview file section: a0 = machine record, a1 = slot record, a2 = slot,
// a3 = section, t0 = the cursor word; v0 = the address after the section.
// ---------------------------------------------------------------------------------------------

void F_002443F8(lifted::Context& c) {
  CallSites sites(game::kPlacePart + 8);
  const u32 kSitePalettes = sites.Next(), kSiteHeader = sites.Next(), kSiteSkip = sites.Next(),
            kSiteClut = sites.Next(), kSiteFlush = sites.Next(), kSiteSetPicture = sites.Next(),
            kSiteMovePicture = sites.Next(), kSitePlace = sites.Next(), kSiteSetModel = sites.Next(),
            kSiteMoveModel = sites.Next(), kSiteCopy = sites.Next(), kSiteRound = sites.Next();
  const u32 machine = Lo(c, kA0), record = Lo(c, kA1), slot = Lo(c, kA2), section = Lo(c, kA3), cursor = Lo(c, kT0);
  Frame frame(c, 208);
  const bool painted = PreviewColours(c, game::kPlacePart, false, kSitePalettes, machine, slot);
  const u32 h = R32(cursor);
  CallArgs(c, kSiteHeader, game::kCopyWords, {h, section, 24});
  u32 src = section + 96, dst = h + 96, pictures = 0;
  const u32 modes = game::kPictureModes + 16 * slot;
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kPlacePart);
    const i32 kind = RS8(section + 6 + i);
    const u32 size = static_cast<u32>(RS32(section + 20 + 4 * i) / 4);
    if (kind == 1) {
      const u32 mode = R32(modes + 4 * pictures);
      ++pictures;
      if (mode == 0) {
        CallArgs(c, kSiteSkip, game::kPictureNext, {src});
        src = Lo(c, kV0);
        continue;
      }
      if (painted) {
        const u32 clut = src + 32 + R32(src + 4);
        if (mode == 1)
          CallArgs(c, kSiteClut, game::kCopyWords, {clut, kPreviewPalette256, 256});
        else
          CallArgs(c, kSiteClut, game::kCopyWords, {clut, kPreviewPalette64, 64});
        CallArgs(c, kSiteFlush, game::kFlushCache, {0});
      }
      if (slot == 4)
        CallArgs(c, kSiteSetPicture, game::kPictureSetTex, {src, kSlot4Tbp, kSlot4Cbp});
      else
        CallArgs(c, kSiteMovePicture, game::kPictureMoveTex, {src, kMoveTbp, kMoveCbp});
      CallArgs(c, kSitePlace, game::kPictureUpload, {src});
      src = Lo(c, kV0);
      continue;
    }
    if (kind == 0 && R32(modes) != 0) {
      if (slot == 4)
        CallArgs(c, kSiteSetModel, game::kModelSetTex, {src, kSlot4Tbp, kSlot4Cbp});
      else
        CallArgs(c, kSiteMoveModel, game::kModelMoveTex, {src, kMoveTbp, kMoveCbp});
    }
    if (kind == 0 || kind == 2 || kind == 3) {
      CallArgs(c, kSiteCopy, game::kCopyWords, {dst, src, size});
      src += 4 * size;
      dst += 4 * size;
    }
  }
  W16(record + 48, R16(machine + 48 + 2 * slot));
  for (u32 o : {8u, 12u, 16u, 20u, 32u, 36u}) W32(record + o, 0);
  u32 p = h + 96, models = 0, blocks2 = 0, blocks3 = 0;
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kPlacePart);
    const i32 kind = RS8(h + 6 + i);
    const u32 size = static_cast<u32>(RS32(h + 20 + 4 * i) / 4);
    if (kind == 0) {
      W32(record + 8 + 4 * models, p);
      const u32 meshes = R32(p + 8);
      W32(record + 4 * models, meshes);
      CallArgs(c, kSiteRound, game::kRoundUp, {dst, 16});
      dst = Lo(c, kV0);
      W32(record + 40 + 4 * models, dst);
      dst += 32 * meshes;
      ++models;
    } else if (kind == 2) {
      W32(record + 16 + 4 * blocks2++, p);
    } else if (kind == 3) {
      W32(record + 32 + 4 * blocks3++, p);
    } else {
      continue;
    }
    p += 4 * size;
  }
  PreviewDrawRecords(c, game::kPlacePart, false, record);
  W32(cursor, dst);
  Set(c, kV0, src);
}

// ---------------------------------------------------------------------------------------------
// One slot's record from resident part models, in the per-instruction form: a0 = machine record,
// a1 = slot record, a2 = slot, t0 = the cursor word; v0 = 0.
// ---------------------------------------------------------------------------------------------

void F_002449A8(lifted::Context& c) {
  constexpr u32 kBlock1 = 0x00244B90, kBlock2 = 0x00244BB0, kBlock3 = 0x00244BD4, kBlock4 = 0x00244BF8,
                kBlock5 = 0x00244C1C;
  auto named = [](u32 a) {
    return a == game::kFillPart || a == kBlock1 || a == kBlock2 || a == kBlock3 || a == kBlock4 || a == kBlock5 ||
           a == game::kForeign || a == game::kDraw244D64;
  };
  const u32 machine = Lo(c, kA0), record = Lo(c, kA1), slot = Lo(c, kA2);
  const u64 caller_sp = c.gpr[kSp];
  u32 sp = 0, d = 0;
  // A jump through one of the two tables: an own instruction resumes there, any other target
  // (the code 0x244cb0-0x244d60 after the slot step's jump, or outside) is a tail call with the
  // frame open. Returns false when the jump left the routine.
  StretchEntry entry;
  u32 at = game::kFillPart;
  auto jump = [&](u32 t) {
    if (t >= game::kForeign && t < game::kDraw244D64) return false;
    return entry.Jump(t, game::kFillPart, game::kStoreWord, named, at);
  };
  // The rest of the block step and the slot step, from the code after the blocks.
  auto rest = [&]() -> bool {
    for (u32 i = 0; i < 2; ++i) {
      const i32 index = RS32(sp + 4 * i);
      if (index != -1) W32(record + 16 + 4 * i, R32(game::kResidentBlocks + 80 * static_cast<u32>(index)));
    }
    if (slot < 15) {
      const u32 t = R32(game::kSlotCases + 4 * slot);
      if (!jump(t)) {
        lifted::TailCall(c, t);
        return false;
      }
      return true;
    }
    at = game::kDraw244D64;
    return true;
  };
  auto block = [&](u32 a, u32 b) {
    if (R32(record + 8) != 0) W32(sp + 0, a);
    if (R32(record + 12) != 0) W32(sp + 4, b);
    return rest();
  };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kStoreWord, named));
    switch (at) {
      case game::kFillPart: {
        sp = OpenFrame(c, 192);
        for (u32 r = 0; r < 8; ++r) W64(sp + 32 + 16 * r, c.gpr[kS0 + r]);
        W64(sp + 160, c.gpr[kFp]);
        W64(sp + 176, c.gpr[kRa]);
        W32(sp + 16, Lo(c, kT0));
        W32(sp + 20, slot < 15 ? 1 : 0);
        d = R32(R32(sp + 16));
        PreviewColours(c, game::kFillPart, true, game::kFillPart + 8, machine, slot);
        for (u32 o : {8u, 12u, 16u, 20u, 32u, 36u}) W32(record + o, 0);
        W16(record + 48, R16(machine + 48 + 2 * slot));
        for (u32 i = 0; i < 2; ++i) {
          if (i != 0) lifted::LoopHead(c, game::kFillPart);
          const u32 model = R32(game::kResidentModels + 8 * slot + 4 * i);
          W32(record + 8 + 4 * i, model);
          if (model == 0) continue;
          const u32 meshes = R32(model + 8);
          W32(record + 4 * i, meshes);
          CallArgs(c, game::kFillPart + 16, game::kRoundUp, {d, 16});
          d = Lo(c, kV0);
          W32(record + 40 + 4 * i, d);
          d += 32 * meshes;
        }
        W32(sp + 0, 0xFFFFFFFF);
        W32(sp + 4, 0xFFFFFFFF);
        if (slot - 9 < 5) {
          const u32 t = R32(game::kBlockCases + 4 * (slot - 9));
          if (!jump(t)) {
            lifted::TailCall(c, t);
            return;
          }
          break;
        }
        if (!rest()) return;
        break;
      }
      case kBlock1:
        if (!block(0, 1)) return;
        break;
      case kBlock2:
        if (!block(2, 3)) return;
        break;
      case kBlock3:
        if (!block(3, 2)) return;
        break;
      case kBlock4:
        if (!block(4, 5)) return;
        break;
      case kBlock5:
        if (!block(5, 4)) return;
        break;
      case game::kDraw244D64: {
        PreviewDrawRecords(c, game::kDraw244D64, true, record);
        W32(R32(sp + 16), d);
        for (u32 r = 0; r < 8; ++r) c.gpr[kS0 + r] = R64(sp + 32 + 16 * r);
        c.gpr[kFp] = R64(sp + 160);
        c.gpr[kRa] = R64(sp + 176);
        c.gpr[kSp] = caller_sp;
        Set(c, kV0, 0);
        return;
      }
      default:  // every stretch a jump can enter has its case: a fault of this translation
        lifted::Unreachable(game::kFillPart, at);
    }
  }
}

// Stores the word a1 at a0.
void F_00244E78(lifted::Context& c) { W32(Lo(c, kA0), Lo(c, kA1)); }

// ---------------------------------------------------------------------------------------------
// The preview model's part-tree matrices: a0 = the matrix array, a1 = the model's entry in the
// menu's resource pack, a2 and a3 = the walk's modes.
// ---------------------------------------------------------------------------------------------

void F_00244E80(lifted::Context& c) {
  const u32 matrices = Lo(c, kA0), index = Lo(c, kA1), mode1 = Lo(c, kA2), mode2 = Lo(c, kA3);
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  for (u32 q = 0; q < 64; q += 16) StoreQuad(sp + q, LoadQuad(game::kPreviewMatrix + q));
  for (u32 q = 0; q < 64; q += 16) StoreQuad(sp + 64 + q, LoadQuad(game::kPreviewMatrix + q));
  CallArgs(c, game::kPartTree + 8, game::kPackEntry, {R32(game::kMenuPackWord), index});
  const u32 e = Lo(c, kV0);
  W32(game::kNodeCounter, 0);
  CallArgs(c, game::kPartTree + 16, game::kPartWalk, {e, e + 16, sp, sp + 64, matrices, mode1, mode2});
}

// ---------------------------------------------------------------------------------------------
// The start-up entry: a0 = entry number, a1 = buffer; puts the entry into the current-entry record.
// ---------------------------------------------------------------------------------------------

void F_00244F38(lifted::Context& c) {
  const u32 entry = Lo(c, kA0), buffer = Lo(c, kA1);
  {
    Frame frame(c, 16);
    CallArgs(c, game::kStartUp244F38 + 8, game::kReadFile, {kEntryFile, buffer, 0, 1});
    CallArgs(c, game::kStartUp244F38 + 16, game::kCopyWords, {game::kCurrentEntry, buffer + kEntrySize * entry, 16});
  }
  W32(game::kEntryWord, entry);
  W32(game::kSelection1, 0xFFFFFFFF);
  Set(c, kV0, 0xFFFFFFFF);
}

// ---------------------------------------------------------------------------------------------
// The module start: lays the module's areas out in the menu work buffer, clears the work area and
// requests state 1.
// ---------------------------------------------------------------------------------------------

void F_00244F98(lifted::Context& c) {
  const u32 b = R32(game::kBufferBaseWord);
  W32(game::kAfterWorkWord, b + 0x4320);
  W32(game::kRevealTable, b + 0xA00);
  W32(game::kEntryTableWord441600, b);
  W32(game::kSubmenuState, b + 0xB90);
  {
    Frame frame(c, 16);
    CallArgs(c, game::kModuleStart + 8, game::kZeroFill, {b + 0xB90, kWorkAreaWords});
  }
  const u32 w = Work();
  W8(w + kState, 0);
  W8(w + kConfirmPending, 0);
  W32(w + kCalls, 0);
  W8(w + kReload, 1);
  W8(w + kPreselected, 0);
  if (RS32(game::kSelection1) == -1) {
    W32(game::kEntryWord, 0xFFFFFFFF);
    W8(w + kChosen, 0xFF);
  } else {
    W32(game::kEntryWord, 0xFFFFFFFF);
    W8(w + kPreselected, 1);
  }
  W8(w + kRequested, 1);
  W16(w + kCursorSlot, 1);
  W16(w + kCursorRow, 0);
  Set(c, kV0, w);
  Set(c, kV1, 1);
}

// ---------------------------------------------------------------------------------------------
// The state driver, once per frame.
// ---------------------------------------------------------------------------------------------

void F_00245040(lifted::Context& c) {
  const u64 s0 = c.gpr[kS0], s1 = c.gpr[kS1], s2 = c.gpr[kS2];
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  W64(sp + 0, s0);
  W64(sp + 16, s1);
  W64(sp + 32, s2);
  W64(sp + 48, c.gpr[kRa]);
  Set(c, kS0, game::kStateTable4270D0);
  Set(c, kS1, kStateRow);
  Set(c, kS2, 0x00420000);

  auto body = [&] {
    if (RS32(game::kSetUpFlag) == 0) {
      CallFrom(c, game::kHubSubScreenDriver + 8, game::kModuleStart);
      W32(game::kSetUpFlag, 1);
    }
    u32 w = Work();
    bool changed = false;
    if (R8(w + kRequested) != R8(w + kState)) {
      changed = true;
      W8(w + kState, R8(w + kRequested));
      for (u32 f : {kSetupDone, kLeave, kFinished, kStep, kStepStarted, kWaiting}) W8(w + f, 0);
      W32(w + kUpdateFrames, 0);
      W32(w + kStateFrames, 0);
    }
    if (R8(w + kState) == 0) return;
    // The frame handler.
    {
      const u32 row = StateRow();
      Set(c, kV0, row);
      Set(c, kA0, changed ? w : R8(w + kRequested));
      CallFrom(c, game::kHubSubScreenDriver + 16, R32(row + kRowFrame));
    }
    w = Work();
    CountUp(w + kStateFrames);
    if (R8(w + kSetupDone) == 0) {
      if (R8(w + kStepStarted) == 0) {
        // A step begins.
        const u32 row = StateRow();
        if (const u32 start = R32(row + kRowStepStart); start != 0) {
          Set(c, kA0, w);
          Set(c, kV1, w);
          CallFrom(c, game::kHubSubScreenDriver + 24, start);
          W8(Work() + kWaiting, Lo(c, kV0) & 0xFF);
        }
        W8(Work() + kStepStarted, 1);
        return;
      }
      // A step is in progress.
      if (R8(w + kWaiting) != 0) {
        CallFrom(c, game::kHubSubScreenDriver + 32, game::kPoll);
        if (RS32(game::kReadDone) == 0) return;
      } else {
        Set(c, kA0, w);
      }
      {
        const u32 row = StateRow();
        Set(c, kV1, row);
        CallFrom(c, game::kHubSubScreenDriver + 40, R32(row + kRowStepFinish));
      }
      w = Work();
      W8(w + kSetupDone, Lo(c, kV0) & 0xFF);
      W8(w + kStep, (R8(w + kStep) + 1) & 0xFF);
      if (static_cast<i32>(R8(w + kStep)) < RS32(game::kStepCountTable + 4 * R8(w + kState))) W8(w + kStepStarted, 0);
      if (R8(w + kSetupDone) == 0) return;
    }
    // The update phase.
    {
      w = Work();
      const u32 row = StateRow();
      Set(c, kA0, w);
      Set(c, kA1, kStateRow);
      Set(c, kV1, row);
      CallFrom(c, game::kHubSubScreenDriver + 48, R32(row + kRowUpdate));
    }
    w = Work();
    W8(w + kRequested, Lo(c, kV0) & 0xFF);
    CountUp(w + kUpdateFrames);
  };
  body();
  const u32 w = Work();
  W32(w + kCalls, R32(w + kCalls) + 1);
  Set(c, kV0, R32(w + kCalls));
  c.gpr[kS0] = R64(sp + 0);
  c.gpr[kS1] = R64(sp + 16);
  c.gpr[kS2] = R64(sp + 32);
}

// ---------------------------------------------------------------------------------------------
// The draw step: a0 = pass (0 or not), a1 = the value kept in 0x440e68.
// ---------------------------------------------------------------------------------------------

void F_00245268(lifted::Context& c) {
  const u32 pass = Lo(c, kA0);
  W32(game::kFieldWord, Lo(c, kA1));
  const u32 w = Work();
  const u32 state = R8(w + kState);
  if (state == 0) return;
  if (R8(w + kSetupDone) == 0 || R8(w + kStepStarted) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 row = game::kStateTable4270D0 + kStateRow * state;
  const u32 handler = R32(row + (pass == 0 ? kRowDraw0 : kRowDraw1));
  Frame frame(c, 16);
  Set(c, kV0, row);
  Set(c, kV1, kStateRow * state);
  Set(c, kA0, handler);
  Set(c, kA1, state);
  CallFrom(c, game::kDrawStep245268 + 8, handler);
}

// ---------------------------------------------------------------------------------------------
// The list state's step-start: starts the background read of the entry table when asked to.
// ---------------------------------------------------------------------------------------------

void F_002452F0(lifted::Context& c) {
  if (R8(Work() + kReload) == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, 0);
    return;
  }
  {
    Frame frame(c, 16);
    CallArgs(c, game::kReloadStart + 8, game::kReadFile, {kEntryFile, R32(game::kLoadBufferWord), 0, 0});
  }
  Set(c, kV0, 1);
}

// ---------------------------------------------------------------------------------------------
// The list state's step-finish: copies the entry table, builds the entry list and its rows.
// ---------------------------------------------------------------------------------------------

void F_00245330(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20], f21 = c.fpr[21];
  W32(sp + 56, f21);
  W32(sp + 48, f20);
  auto body = [&] {
    u32 w = Work();
    if (R8(w + kReload) != 0) {
      CallArgs(c, game::kListBuild + 8, game::kCopyWords,
               {R32(game::kEntryTableWord441600), R32(game::kLoadBufferWord), 640});
      W8(Work() + kReload, 0);
    }
    w = Work();
    if (R8(w + kPreselected) != 0) return;
    for (u32 j = 0; j < kListSlots; ++j) {
      lifted::LoopHead(c, game::kListBuild);
      W8(w + kEntryList + 4 * j, 0);
    }
    const u32 t = R32(game::kEntryTableWord441600);
    u32 raised = 0;
    u32 q = 1;
    for (;;) {
      lifted::LoopHead(c, game::kListBuild);
      q = 1;
      for (u32 i = 0; i < kEntries; ++i) {
        lifted::LoopHead(c, game::kListBuild);
        if (!Offered(t, i)) continue;
        W8(w + kEntryList + 4 * q, 1);
        W8(w + kEntryList + 4 * q + 1, i);
        ++q;
      }
      if (q != 1) break;
      W16(game::kProgress3B8C88, (R16(game::kProgress3B8C88) + 1) & 0xFFFF);
      if (++raised == 0x10000) lifted::UnknownCase(game::kListBuild, 0x10000);
    }
    W32(game::kOfferedCountWord, q - 1);
    W8(w + kSettled, 0);
    W8(w + kMoving, 1);
    for (u32 f : {kIconUp, kIconDown, kGlowPhase, kGlowWhich}) W8(w + f, 0);
    const i32 m = RS16(w + kCursorSlot) - RS16(w + kCursorRow) - 1;
    W32(w + kGlowAlpha, kF0);
    u32 y = FloatSub(kF46, FloatMul(kF40p5, FloatFromInt(static_cast<u32>(m))));
    for (u32 k = 0;; ++k) {
      lifted::LoopHead(c, game::kListBuild);
      w = Work();
      const u32 row = w + kRows + kListRow * k;
      if (row == w + kEntryList) break;
      PutArgs(c, {row, 2, 99, 119, 255, 134, 45, static_cast<u32>(15 + 5 * (static_cast<i32>(k) - m))});
      c.fpr[12] = kF68;
      c.fpr[13] = y;
      c.fpr[14] = kF504;
      c.fpr[15] = kF32;
      c.fpr[16] = kF4;
      CallFrom(c, game::kListBuild + 16, game::kElementInit);
      y = FloatAdd(y, kF40p5);
    }
  };
  body();
  c.fpr[20] = R32(sp + 48);
  c.fpr[21] = R32(sp + 56);
  Set(c, kV0, 1);
}

// ---------------------------------------------------------------------------------------------
// The list state's frame handler: opens the list screen's two windows on the state frames 5 and 11.
// ---------------------------------------------------------------------------------------------

void F_00245588(lifted::Context& c) {
  const u32 w = Work();
  if (R8(w + kPreselected) != 0) {
    Set(c, kV0, w);
    return;
  }
  {
    Frame frame(c, 64);
    for (u32 j = 0; j <= 10; ++j) {
      lifted::LoopHead(c, game::kOpener);
      const i32 frames = RS32(Work() + kStateFrames);
      if (frames == static_cast<i32>(6 * j + 5) && j < 2)
        CallArgs(c, game::kOpener + 8, game::kWindow, {R32(game::kSubScreenWord) + 80 * j});
    }
  }
  Set(c, kV0, 0);
}

// ---------------------------------------------------------------------------------------------
// The list state's update handler: the preselected entry, the list's leave, and the interactive
// list (cursor, pages, confirm, cancel, highlight, row placement, settling, scroll icons, glow).
// ---------------------------------------------------------------------------------------------

void F_00245610(lifted::Context& c) {
  CallSites sites(game::kEntryListUpdate + 8);
  const u32 kSiteCopyPreselected = sites.Next(), kSiteLeaveAnimate = sites.Next(), kSiteUp = sites.Next(),
            kSiteDown = sites.Next(), kSitePageUp = sites.Next(), kSitePageDown = sites.Next(),
            kSiteConfirm = sites.Next(), kSiteCopyConfirmed = sites.Next(), kSiteCloseWindows = sites.Next(),
            kSiteCancel = sites.Next(), kSiteRowInit = sites.Next(), kSiteRowAnimate = sites.Next();
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  const u32 f20 = c.fpr[20];
  W32(sp + 96, f20);
  auto sound = [&](u32 site, u32 number) { PlaySound(c, site, number); };
  auto used = [](i32 k) { return RS8(Work() + kEntryList + 4 * static_cast<u32>(k)) != 0; };
  auto row_of = [](u32 i) { return Work() + kRows + kListRow * i; };
  auto copy_chosen = [&](u32 site) {
    const u32 w = Work();
    CallArgs(c, site, game::kCopyBytes,
             {game::kCurrentEntry, R32(game::kEntryTableWord441600) + kEntrySize * static_cast<u32>(RS8(w + kChosen)),
              64});
  };
  auto vanish_all = [&] {
    for (u32 i = 0; i < kEntries; ++i) {
      lifted::LoopHead(c, game::kEntryListUpdate);
      W8(row_of(i) + kRowState, 2);
      W8(row_of(i) + kRowDelay, 0);
    }
  };
  auto pad = [] { return R64(game::kMenuPadWord); };
  auto cursor = [] { return RS16(Work() + kCursorSlot); };
  auto screen_row = [] { return RS16(Work() + kCursorRow); };
  auto top = [&] { return cursor() - screen_row(); };
  auto count = [] { return RS32(game::kOfferedCountWord); };

  auto body = [&]() -> u32 {
    u32 w = Work();
    // The preselected entry.
    if (R8(w + kPreselected) != 0) {
      W8(w + kChosen, R8(game::kSelection1));
      copy_chosen(kSiteCopyPreselected);
      return 2;
    }
    // The leave.
    if (R8(w + kLeave) != 0) {
      if (R8(w + kLeave) != 255) W8(w + kLeave, R8(w + kLeave) + 1);
      u32 gone = 0;
      for (u32 i = 0; i < kEntries; ++i) {
        lifted::LoopHead(c, game::kEntryListUpdate);
        CallArgs(c, kSiteLeaveAnimate, game::kAnimate, {row_of(i)});
        const u32 row = row_of(i);
        if (R8(row + kRowState) == 2 && R8(row + kRowFrames) != 0) ++gone;
      }
      w = Work();
      if (R8(w + kLeave) > 15 && gone == kEntries) {
        if (R8(w + kConfirmPending) != 0) {
          W8(w + kConfirmPending, 0);
          return 2;
        }
        W8(w + kFinished, 1);
      }
      return R8(Work() + kState);
    }
    // The interactive list.
    bool jump = false;
    if (R8(w + kMoving) == 0) {
      if ((pad() & kPadUp) != 0) {
        sound(kSiteUp, kSoundMove);
        w = Work();
        if (used(cursor() - 1)) {
          W16(w + kCursorSlot, static_cast<u32>(cursor() - 1));
          if (screen_row() > 0) W16(w + kCursorRow, static_cast<u32>(screen_row() - 1));
          W8(w + kGlowPhase, 0);
          W8(w + kGlowWhich, 1);
        } else if (count() < 10) {
          W16(w + kCursorSlot, static_cast<u32>(count()));
          W16(w + kCursorRow, static_cast<u32>(count() - 1));
        } else {
          W16(w + kCursorRow, 8);
          W16(w + kCursorSlot, static_cast<u32>(count()));
          jump = true;
        }
      }
      if ((pad() & kPadDown) != 0) {
        sound(kSiteDown, kSoundMove);
        w = Work();
        if (used(cursor() + 1)) {
          W16(w + kCursorSlot, static_cast<u32>(cursor() + 1));
          if (screen_row() <= 7) W16(w + kCursorRow, static_cast<u32>(screen_row() + 1));
          W8(w + kGlowPhase, 0);
          W8(w + kGlowWhich, 2);
        } else {
          W16(w + kCursorRow, 0);
          W16(w + kCursorSlot, 1);
          if (count() >= 10) jump = true;
        }
      }
      if ((pad() & kPadL1) != 0) {
        sound(kSitePageUp, kSoundMove);
        w = Work();
        const i32 t = top();
        i32 above = 0;
        while (above < 9 && used(t - 1 - above)) {
          lifted::LoopHead(c, game::kEntryListUpdate);
          ++above;
        }
        if (above >= 1) {
          W16(w + kCursorSlot, static_cast<u32>(cursor() - above));
          jump = true;
        } else if (count() > 9) {
          W16(w + kCursorSlot, static_cast<u32>(count() + screen_row() - 8));
          jump = true;
        }
      }
      if ((pad() & kPadR1) != 0) {
        sound(kSitePageDown, kSoundMove);
        w = Work();
        const i32 t = top();
        i32 below = 0;
        while (below < 9 && used(t + 9 + below)) {
          lifted::LoopHead(c, game::kEntryListUpdate);
          ++below;
        }
        if (below >= 1) {
          W16(w + kCursorSlot, static_cast<u32>(cursor() + below));
          jump = true;
        } else if (count() >= 10) {
          W16(w + kCursorSlot, static_cast<u32>(screen_row() + 1));
          jump = true;
        }
      }
      if ((pad() & kPadConfirm) != 0) {
        sound(kSiteConfirm, kSoundConfirm);
        vanish_all();
        w = Work();
        W8(w + kLeave, 1);
        W8(w + kConfirmPending, 1);
        W8(w + kIconUp, 0);
        W8(w + kIconDown, 0);
        W8(w + kChosen, R8(w + kEntryList + 4 * static_cast<u32>(cursor()) + 1));
        copy_chosen(kSiteCopyConfirmed);
        CallArgs(c, kSiteCloseWindows, game::kCloseWindows, {10, 11});
        return R8(Work() + kState);
      }
    }
    // Cancel.
    w = Work();
    if (R32(w + kUpdateFrames) > 15 && (pad() & kPadCancel) != 0) {
      sound(kSiteCancel, kSoundCancel);
      vanish_all();
      w = Work();
      W8(w + kLeave, 1);
      W8(w + kIconUp, 0);
      W8(w + kIconDown, 0);
      return R8(w + kState);
    }
    // The highlight.
    for (u32 j = 1; j <= kEntries; ++j) {
      lifted::LoopHead(c, game::kEntryListUpdate);
      const u32 row = row_of(j - 1);
      if (static_cast<i32>(j) == cursor()) {
        if (R8(row + kRowHighlight) == 0) W8(row + kRowHighlight, 1);
      } else {
        W8(row + kRowHighlight, 0);
      }
    }
    // The row placement.
    u32 handled = 0, settled = 0;
    if (used(1)) {
      u32 y = FloatSub(kF46, FloatMul(FloatFromInt(static_cast<u32>(top() - 1)), kF40p5));
      u32 delay = 0;
      for (u32 k = 1;; ++k) {
        lifted::LoopHead(c, game::kEntryListUpdate);
        const u32 row = row_of(k - 1);
        if (FloatBelow(y, kF46) || FloatAbove(y, kF370)) {
          if (R8(row + kRowState) != 2) W8(row + kRowState, 2);
        } else if (R8(row + kRowState) == 2 || jump) {
          PutArgs(c, {row, 2, 99, 119, 255, 134, 45, delay});
          c.fpr[12] = R32(row + kRowX);
          c.fpr[13] = y;
          c.fpr[14] = kF504;
          c.fpr[15] = kF32;
          c.fpr[16] = kF4;
          CallFrom(c, kSiteRowInit, game::kElementInit);
          delay += 2;
        } else if (!FloatEqual(R32(row + kRowTargetY), y)) {
          W32(row + kRowTargetY, y);
        } else if (R8(row + kRowState) == 1 && R8(row + kRowFrames) != 0 &&
                   FloatEqual(R32(row + kRowY), R32(row + kRowTargetY))) {
          ++settled;
        }
        CallArgs(c, kSiteRowAnimate, game::kAnimate, {row_of(k - 1)});
        y = FloatAdd(y, kF40p5);
        ++handled;
        if (k == kEntries || !used(static_cast<i32>(k) + 1)) break;
      }
    }
    // Settling.
    w = Work();
    W8(w + kMoving, settled != (handled < 9 ? handled : 9) ? 1 : 0);
    if (R8(w + kMoving) == 0) W8(w + kSettled, 1);
    // The scroll icons.
    if (R8(w + kSettled) != 0) {
      W8(w + kIconUp, used(top() - 1) ? 1 : 0);
      W8(w + kIconDown, used(top() + 9) ? 1 : 0);
    } else {
      W8(w + kIconUp, 0);
      W8(w + kIconDown, 0);
    }
    // The glow pulse.
    if (R16(w + kIconUp) != 0) {
      switch (R8(w + kGlowPhase)) {
        case 0:
          W8(w + kGlowPhase, 2);
          W32(w + kGlowAlpha, kF128);
          break;
        case 1: {
          const u32 v = FloatAdd(R32(w + kGlowAlpha), R32(game::kGlowRise));
          if (FloatBelow(v, kF128)) {
            W32(w + kGlowAlpha, v);
          } else {
            W32(w + kGlowAlpha, kF128);
            W8(w + kGlowPhase, 2);
          }
          break;
        }
        case 2: {
          const u32 v = FloatSub(R32(w + kGlowAlpha), R32(game::kGlowFall));
          if (FloatAbove(v, kF28)) {
            W32(w + kGlowAlpha, v);
          } else {
            W8(w + kGlowPhase, 1);
            W32(w + kGlowAlpha, kF28);
            W8(w + kGlowWhich, 0);
          }
          break;
        }
        default:
          break;
      }
    }
    return R8(w + kState);
  };
  const u32 result = body();
  c.fpr[20] = R32(sp + 96);
  Set(c, kV0, result);
  Set(c, kV1, Work());
}

// ---------------------------------------------------------------------------------------------
// The list state's row drawing: each on-screen row's box and texts, then the scroll icons.
// ---------------------------------------------------------------------------------------------

void F_00245E88(lifted::Context& c) {
  constexpr u32 kRowLoop = 0x00245F18;
  CallSites sites(game::kRowDraw245E88 + 8);
  const u32 kSiteBox = sites.Next(), kSiteName = sites.Next(), kSiteMarker = sites.Next(), kSiteFirst = sites.Next(),
            kSiteFormat = sites.Next(), kSiteNumber = sites.Next(), kSiteSecond = sites.Next(),
            kSiteIconUp = sites.Next(), kSiteIconDown = sites.Next();
  Frame frame(c, 240);
  const u32 sp = frame.Sp(), colour = sp + 16;
  u32 saved[5];
  for (u32 f = 0; f < 5; ++f) {
    saved[f] = c.fpr[20 + f];
    W32(sp + 192 + 8 * f, saved[f]);
  }
  auto draw = [&](u32 site, u32 target, u32 text, u32 x, u32 y, u32 depth_word) {
    PutArgs(c, {text, 255, colour});
    c.fpr[12] = x;
    c.fpr[13] = y;
    c.fpr[14] = R32(depth_word);
    CallFrom(c, site, target);
  };
  auto put_colour = [&](u32 rgb, u32 row) {
    W32(colour + 0, R32(rgb + 0));
    W32(colour + 4, R32(rgb + 4));
    W32(colour + 8, R32(rgb + 8));
    W32(colour + 12, R32(row + kRowAlpha));
  };
  if (R8(Work() + kEntryList + 4) != 0) {
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, kRowLoop);
      u32 w = Work();
      const u32 e = w + kRows + kListRow * i;
      const u32 k = R8(w + kEntryList + 4 * (i + 1) + 1);
      const u32 h = R32(e + kRowHeight), y = R32(e + kRowY);
      if (FloatValue(h) > 0.0f && FloatValue(FloatAdd(y, h)) > 0.0f && FloatBelow(y, kF448)) {
        CallArgs(c, kSiteBox, game::kBoxDrawer, {e});
        if (const u32 test = static_cast<u32>(R64(e + kRowState)) & 0xFF0000FF; test == 1 || test == 2) {
          const u32 m = FloatMul(kFHalf, R32(e + kRowHeight));
          const u32 centre = FloatAdd(R32(e + kRowY), m);
          const u32 d = FloatMul(kFHalf, R32(e + kRowFullHeight));
          const u32 y0 = FloatSub(centre, d);
          const u32 x = R32(e + kRowX);
          const u32 entry = R32(game::kEntryTableWord441600) + kEntrySize * k;
          put_colour(game::kListColours, e);
          PutArgs(c, {entry, 255, 0, colour});
          c.fpr[12] = FloatAdd(x, kF8);
          c.fpr[13] = FloatAdd(y0, kF4);
          c.fpr[14] = R32(kDepthName);
          CallFrom(c, kSiteName, game::kTextPicture);
          put_colour(game::kTextColour, e);
          if ((R8(game::kFlagBytes + k) & 0x02) != 0)
            draw(kSiteMarker, game::kTitleText, kMarkerText, FloatAdd(x, kF400), FloatAdd(y0, kF4), kDepthMarker);
          draw(kSiteFirst, game::kTitleText, kFirstText, FloatAdd(x, kF324), FloatAdd(y0, kF20), kDepthFirst);
          CallArgs(c, kSiteFormat, game::kSprintf, {sp, kNumberFormat, R32(entry + 40) + R32(entry + 36)});
          const u32 number_x = FloatAdd(x, kF412), number_y = FloatAdd(y0, kF15);
          draw(kSiteNumber, game::kSmallText, sp, number_x, number_y, kDepthNumber);
          draw(kSiteSecond, game::kTitleText, kSecondText, FloatAdd(number_x, kF72), FloatAdd(number_y, kF5),
               kDepthSecond);
        }
      }
      w = Work();
      if (e == w + kRows + kListRow * (kEntries - 1)) break;
      if (R8(w + kEntryList + 4 * (i + 2)) == 0) break;
    }
  }
  auto icon = [&](u32 site, u32 number, u32 y, u32 depth_word) {
    Set(c, kA0, number);
    c.fpr[12] = kF580;
    c.fpr[13] = y;
    c.fpr[14] = R32(depth_word);
    CallFrom(c, site, game::kIcon);
  };
  if (R8(Work() + kIconUp) != 0) icon(kSiteIconUp, 0, kF52, kDepthIconUp);
  if (R8(Work() + kIconDown) != 0) icon(kSiteIconDown, 1, kF376, kDepthIconDown);
  for (u32 f = 0; f < 5; ++f) c.fpr[20 + f] = R32(sp + 192 + 8 * f);
}

// ---------------------------------------------------------------------------------------------
// The list state's overlay: the cursor frame around each highlighted on-screen row, then the
// markers over the shown scroll icons.
// ---------------------------------------------------------------------------------------------

void F_002461F0(lifted::Context& c) {
  constexpr u32 kRowLoop = 0x00246238;
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  W32(sp + 80, c.fpr[20]);
  W32(sp + 88, c.fpr[21]);
  if (R8(Work() + kEntryList + 4) != 0) {
    c.fpr[20] = kF0;
    c.fpr[21] = kF448;
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, kRowLoop);
      u32 w = Work();
      const u32 e = w + kRows + kListRow * i;
      const u32 h = R32(e + kRowHeight), y = R32(e + kRowY);
      if (FloatValue(h) > 0.0f && FloatValue(FloatAdd(y, h)) > 0.0f && FloatBelow(y, kF448) &&
          R8(e + kRowHighlight) != 0)
        CallArgs(c, game::kOverlay2461F0 + 8, game::kFrameDrawer, {e});
      w = Work();
      if (e == w + kRows + kListRow * (kEntries - 1)) break;
      if (R8(w + kEntryList + 4 * (i + 2)) == 0) break;
    }
  }
  auto marker = [&](u32 site, u32 number, u32 y, u32 depth_word, u32 alpha) {
    Set(c, kA0, number);
    c.fpr[12] = kF580;
    c.fpr[13] = y;
    c.fpr[14] = R32(depth_word);
    c.fpr[15] = alpha;
    CallFrom(c, site, game::kMarker);
  };
  if (const u32 w = Work(); R8(w + kIconUp) != 0)
    marker(game::kOverlay2461F0 + 16, 0, kF52, kDepthMarkerUp, R8(w + kGlowWhich) < 2 ? R32(w + kGlowAlpha) : kF28);
  if (const u32 w = Work(); R8(w + kIconDown) != 0) {
    const u32 which = R8(w + kGlowWhich);
    marker(game::kOverlay2461F0 + 24, 1, kF376, kDepthMarkerDown,
           which == 2 || which == 0 ? R32(w + kGlowAlpha) : kF28);
  }
  c.fpr[20] = R32(sp + 80);
  c.fpr[21] = R32(sp + 88);
}

// ---------------------------------------------------------------------------------------------
// The picture state's step-start: in the first step, the background read of the chosen entry's
// data file; v0 = 1 always.
// ---------------------------------------------------------------------------------------------

void F_00246360(lifted::Context& c) {
  const u32 w = Work();
  if (R8(w + kStep) == 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kPictureRead + 8, game::kReadFile,
             {kPictureFileBase + static_cast<u32>(RS8(w + kChosen)), R32(game::kLoadBufferWord), 0, 0});
  }
  Set(c, kV0, 1);
}

// ---------------------------------------------------------------------------------------------
// The picture state's step-finish: the file's header and list data, the picture uploads (first
// step only), the 17 sprite elements, the text element, the list state, the clears and the
// music volume; v0 = 1.
// ---------------------------------------------------------------------------------------------

void F_002463A0(lifted::Context& c) {
  CallSites sites(game::kSetUp2463A0 + 8);
  const u32 kSiteHeader = sites.Next(), kSiteList = sites.Next(), kSiteUpload = sites.Next(),
            kSitePicture = sites.Next(), kSiteThumbnail = sites.Next(), kSiteMarker = sites.Next(),
            kSiteText = sites.Next(), kSiteListState = sites.Next(), kSiteVolume = sites.Next();
  Frame frame(c, 400);
  const u32 sp = frame.Sp();
  for (u32 f = 0; f < 5; ++f) W32(sp + 352 + 8 * f, c.fpr[20 + f]);
  // One sprite element: the register arguments, then the eight stack slots.
  struct Sprite {
    u32 element, r1, g1, b1, r2, g2, b2, x, y, width, height, f16, f17;
    u64 tex0, tex1;
    u32 prim, source, byte76, sound;
  };
  auto sprite = [&](u32 site, const Sprite& e) {
    PutArgs(c, {e.element, e.r1, e.g1, e.b1, e.r2, e.g2, e.b2});
    c.gpr[kT3] = kSpriteTest;
    c.fpr[12] = e.x;
    c.fpr[13] = e.y;
    c.fpr[14] = e.width;
    c.fpr[15] = e.height;
    c.fpr[16] = e.f16;
    c.fpr[17] = e.f17;
    W64(sp + 0, kSpriteAlpha);
    W64(sp + 8, e.tex0);
    W64(sp + 16, e.tex1);
    W64(sp + 24, e.prim);
    W64(sp + 32, e.source);
    W64(sp + 40, e.byte76);
    W64(sp + 48, S32(e.sound));
    W64(sp + 56, 0);
    CallFrom(c, site, game::kSpriteInit);
  };
  // The copies and uploads of the first step.
  if (R8(Work() + kStep) == 0) {
    CallArgs(c, kSiteHeader, game::kCopyWords, {R32(game::kRevealTable), R32(game::kLoadBufferWord), 100});
    CallArgs(c, kSiteList, game::kCopyWords, {Work() + kPictureList, R32(game::kLoadBufferWord) + 400, 1024});
    for (u32 i = 0; i < 8; ++i) {
      lifted::LoopHead(c, game::kSetUp2463A0);
      const u32 offset = i < 4 ? 0x1190 + 0x20420 * i : 0x82210 + 0x4420 * (i - 4);
      CallArgs(c, kSiteUpload, game::kPictureUpload, {R32(game::kLoadBufferWord) + offset});
    }
  }
  // The picture sprites.
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, game::kSetUp2463A0);
    const u32 w = Work();
    u32 source = game::kBodyUv;
    if (i == 1) {
      StoreQuad(w + kPrivateSource, LoadQuad(game::kBodyUv));
      StoreQuad(w + kPrivateSource + 16, LoadQuad(game::kBodyUv + 16));
      source = w + kPrivateSource;
    }
    const u64 tex0 = i == 0 ? 0x8007910625323240ull : i == 1 ? 0x8007910625323440ull : i == 2 ? 0x8007910625323640ull
                                                                                            : 0x8007910625323040ull;
    const u32 f16 = R32(i == 0 ? 0x004400FC : i == 1 ? 0x00440104 : i == 2 ? 0x00440108 : 0x0044010C);
    const u32 f17 = i == 0 ? R32(0x00440100) : kF1;
    sprite(kSitePicture,
           {w + kPictureSprites + 128 * i, 180, 112, 64, 180, 112, 64, kF104, kF56, kF432, kF240, f16, f17, tex0,
            (i == 1 || i == 2) ? 96u : 0u, i == 0 ? 278u : 342u, source, 1, i == 0 ? 1004u : 0xFFFFFFFFu});
  }
  // The thumbnail sprites.
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, game::kSetUp2463A0);
    const u32 w = Work();
    const u64 tex0 = i == 0 ? 0x8007A405DD30B840ull : i == 1 ? 0x8007A485DD30B880ull : i == 2 ? 0x8007A505DD30B8C0ull
                                                                                            : 0x8007A585DD30B900ull;
    const u32 floats = i == 1 ? 0x00440110 : i == 3 ? 0x00440120 : 0x00440118;
    sprite(kSiteThumbnail, {w + kThumbnailSprites + 128 * i, 160, 160, 160, 180, 112, 64, (i & 1) ? kF472 : kF40,
                            i < 2 ? kF72 : kF184, kF128, kF96, R32(floats), R32(floats + 4), tex0, 96, 278,
                            kThumbnailSource, 1, 1015});
  }
  // The marker sprites, centred on their 16-pixel cells.
  for (u32 k = 0; k < 8; ++k) {
    lifted::LoopHead(c, game::kSetUp2463A0);
    const u32 w = Work();
    const u32 marker = R32(game::kRevealTable) + 16 + 48 * k;
    const u32 column = FloatFromInt(static_cast<u32>(RS16(marker + 0)));
    const u32 row = FloatFromInt(static_cast<u32>(RS16(marker + 2)));
    const u32 x = FloatSub(FloatAdd(FloatMul(kF16, column), kF104), kF4);
    const u32 y = FloatSub(FloatAdd(FloatMul(kF16, row), kF56), kF4);
    sprite(kSiteMarker, {w + kMarkerSprites + 128 * k, 180, 112, 64, 180, 112, 64, x, y, kF24, kF24, R32(0x00440128),
                         kF1, 0x8007910621312BB0ull, 0, 342, kMarkerSource, 0, 0xFFFFFFFFu});
  }
  // The text element.
  PutArgs(c, {Work() + kPictureText, kPictureTextString, 0});
  c.fpr[12] = kF36;
  c.fpr[13] = kF308;
  c.fpr[14] = kF568;
  c.fpr[15] = kF124;
  c.fpr[16] = kF16;
  CallFrom(c, kSiteText, game::kTextInit);
  // The list state.
  CallArgs(c, kSiteListState, game::kListInit,
           {Work() + kPictureListState, Work() + kPictureList, 1, game::kListHandler, game::kInsertHandler});
  // The clears.
  {
    const u32 w = Work();
    W8(w + 6624, 0);
    W8(w + 6629, 0);
    W8(w + 6626, 0);
    W8(w + 6625, 0);
    W32(w + 6652, 0);
    for (u32 i = 0; i < 4; ++i) {
      lifted::LoopHead(c, game::kSetUp2463A0);
      W8(w + 6640 + i, 0);
    }
    for (u32 k = 0; k < 8; ++k) {
      lifted::LoopHead(c, game::kSetUp2463A0);
      W8(w + 6644 + k, 0);
      W8(w + 6630 + k, 0);
    }
    for (u32 box : {8896u, 9280u, 9664u}) W8(w + box + 90, 0);
  }
  // The music volume.
  CallArgs(c, kSiteVolume, game::kMusicVolume, {80});
  for (u32 f = 0; f < 5; ++f) c.fpr[20 + f] = R32(sp + 352 + 8 * f);
  Set(c, kV0, 1);
}

// ---------------------------------------------------------------------------------------------
// The picture state's frame handler: lays the window record out on the state's first frame and
// opens the window on its sixth.
// ---------------------------------------------------------------------------------------------

void F_00246BE0(lifted::Context& c) {
  if (RS32(Work() + kStateFrames) == 0) {
    const u32 x = R32(game::kSubScreenWord);
    W8(x + 76, 0);
    W32(x + 4, kF24);
    W32(x + 8, kF488);
    W32(x + 12, kF40);
    W32(x + 0, kF156);
    W32(x + 20, kF16);
    W32(x + 28, kF50);
    W32(x + 16, kF16);
    W32(x + 24, kF5);
    W8(x + 77, 255);
    W32(x + 56, 0xFFFFFFFF);
    W32(x + 60, 0xFFFFFFFF);
    W32(x + 64, 10);
    W32(x + 72, 0xFFFFFFFF);
    W32(x + 68, 1);
    W32(game::kMenuWordE4, 20);
    W32(x + 32, kF5);
    W32(x + 36, kF125);
    W32(x + 40, kF150);
    W32(x + 44, kF128);
    W32(game::kSignal, 1);
    W32(x + 48, 0);
    W32(x + 52, 0);
  }
  {
    Frame frame(c, 64);
    for (u32 j = 0; j <= 10; ++j) {
      lifted::LoopHead(c, game::kWindowOpener);
      const i32 frames = RS32(Work() + kStateFrames);
      if (j < 1 && frames == static_cast<i32>(5 + 6 * j))
        CallArgs(c, game::kWindowOpener + 8, game::kWindow, {R32(game::kSubScreenWord) + 80 * j});
    }
  }
  Set(c, kV0, 0);
}

// ---------------------------------------------------------------------------------------------
// The picture screen's update handler, in the per-instruction form: the closing transition or
// the interactive frame (sub-steps, timeline search and stage case, marker pulse, text list,
// boxes, close sequence); v0 = the state wanted next.
// ---------------------------------------------------------------------------------------------

void F_00246D30(lifted::Context& c) {
  constexpr u32 kSearch = 0x002471DC, kBoxSteps = 0x00247988, kExit = 0x00247CF4, kExitV1 = 0x00247CF8,
                kExitV0 = 0x00247CFC;
  constexpr u32 kBoxLabel = 0x00440DF8, kQuestionA = 0x00436B30, kQuestionB = 0x00436B40;
  constexpr u32 kCancelEnable = 0x19E0, kStreamFlag = 0x19E1, kSubStep = 0x19E2, kAnswer = 0x19E4,
                kTimelineDone = 0x19E5, kThumbFlags = 0x19F0, kMarkerFlags = 0x19F4, kMessage = 0x1A04;
  constexpr u32 kBoxState = 64, kBoxCountdown = 66, kBoxAnswer = 69, kBoxActive = 90, kSpriteState = 72;
  auto named = [](u32 a) {
    switch (a) {
      case game::kPictureScreenUpdate:
      case game::kTransition:
      case game::kSubSteps:
      case kSearch:
      case game::kHold:
      case game::kFade01:
      case game::kZoom2473C0:
      case game::kFade12:
      case game::kFade23:
      case game::kTail247740:
      case game::kTextList247840:
      case game::kThumbs:
      case game::kConfirmAt:
      case kBoxSteps:
      case game::kOpenA:
      case game::kOpenB:
      case game::kOpenC:
      case game::kBoxUpdate:
      case game::kClose247C34:
      case kExit:
      case kExitV1:
      case kExitV0: case game::kLastSlot:
        return true;
      default:
        return false;
    }
  };
  // The first two steps of every stage case: fp and the word sp+76 from s4.
  auto case_flags = [&]() {
    const i32 k = SLo(c, kS4);
    Set(c, kFp, k < 2 ? 1 : 0);
    W32(Sp(c) + 76, k < 8 ? 1 : 0);
  };
  // One cross-fade: the outgoing sprite's colour falls, the incoming one's rises.
  auto fade = [&](u32 site, u32 out, u32 in, bool mark_in) {
    const i32 length = SLo(c, kS2), frame = SLo(c, kS3);
    for (u32 n = 0; n < 2; ++n) {
      const u32 sprite = Work() + kPictureSprites + 128 * (n == 0 ? out : in);
      CallArgs(c, site + 8 * n, game::kSpriteStep, {sprite});
      if (n == 1 && mark_in) W8(sprite + 76, 1);
      const u32 f = generated::FloatFromInt(static_cast<u32>(n == 0 ? length - frame : frame));
      const u32 s = generated::FloatFromInt(static_cast<u32>(length));
      const u32 red = generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(f, Imm(180.0f)), s));
      const u32 green = generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(f, Imm(112.0f)), s));
      const u32 blue = generated::IntFromFloat(generated::FloatDiv(generated::FloatMul(f, Imm(64.0f)), s));
      W32(sprite + 120, blue);
      W32(sprite + 112, red);
      W32(sprite + 116, green);
      W32(sprite + 96, red);
      W32(sprite + 100, green);
      W32(sprite + 104, blue);
    }
  };
  // One box set-up: a0-a3 and the nine floats, the ninth at [sp+0].
  auto box_setup = [&](u32 site, u32 box, u32 style, u32 text, std::initializer_list<u32> floats, u32 ninth) {
    PutArgs(c, {box, style, kBoxLabel, text});
    unsigned f = 12;
    for (u32 v : floats) c.fpr[f++] = v;
    W32(Sp(c) + 0, ninth);
    CallFrom(c, site, game::kWindowInit);
  };
  StretchEntry entry;
  u32 at = game::kPictureScreenUpdate;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kNextRoutine, named));
    switch (at) {
      case game::kPictureScreenUpdate: {
        const u32 sp = OpenFrame(c, 288);
        W32(sp + 256, c.fpr[20]);
        W64(sp + 240, c.gpr[kRa]);
        W64(sp + 224, c.gpr[kFp]);
        for (u32 r = 8; r-- > 0;) W64(sp + 96 + 16 * r, c.gpr[kS0 + r]);
        W32(sp + 272, c.fpr[22]);
        W32(sp + 264, c.fpr[21]);
        const u32 w = Work();
        Set(c, kA0, w);
        W32(sp + 56, w + kPictureText);
        W32(sp + 60, w + kPictureListState);
        W32(sp + 64, w + 0x22C0);
        W32(sp + 68, w + 0x2440);
        W32(sp + 72, w + 0x25C0);
        const bool large = R8(R32(game::kRevealTable) + 8) != 0;
        c.fpr[20] = large ? Imm(137.0f) : Imm(97.0f);
        c.fpr[21] = large ? Imm(77.0f) : Imm(54.0f);
        if (R8(w + kLeave) != 0) {
          at = game::kTransition;
        } else {
          Set(c, kV0, R8(w + kSubStep));
          at = game::kSubSteps;
        }
        break;
      }
      case game::kTransition: {
        const u32 sp = Sp(c);
        CallArgs(c, game::kTransition + 8, game::kPanelRun, {R32(sp + 64)});
        CallArgs(c, game::kTransition + 16, game::kPanelRun, {R32(sp + 68)});
        CallArgs(c, game::kTransition + 24, game::kPanelRun, {R32(sp + 72)});
        CallArgs(c, game::kTransition + 32, game::kBoxAnimate, {R32(sp + 56)});
        W8(Work() + kLeave, R8(Work() + kLeave) + 1);
        const bool pending = RS32(game::kSelection1) != -1 || RS32(game::kEntryWord) != -1;
        const u32 n = R8(Work() + kLeave);
        at = kExitV1;
        if (n < 16) {
          Set(c, kV1, Work());
        } else if (pending) {
          W8(Work() + kFinished, 1);
          CallArgs(c, game::kTransition + 40, game::kMusicVolume, {127});
          Set(c, kV1, Work());
        } else {
          const u32 none = R32(game::kEntryWord);
          for (u32 r = 0; r < 2; ++r) {
            const u32 o = R32(game::kSubScreenWord) + 80 * r;
            W32(o + 0, r == 0 ? kF156 : kF16);
            W32(o + 4, r == 0 ? kF24 : Imm(408.0f));
            W32(o + 8, r == 0 ? Imm(464.0f) : Imm(624.0f));
            W32(o + 12, r == 0 ? kF40 : Imm(424.0f));
            W32(o + 16, kF16);
            W32(o + 20, kF16);
            W32(o + 24, kF5);
            W32(o + 28, kF50);
            W32(o + 32, kF5);
            W32(o + 36, kF125);
            W32(o + 40, kF150);
            W32(o + 44, kF128);
            W32(o + 48, 0);
            W32(o + 52, 0);
            W32(o + 56, none);
            W32(o + 60, none);
            W32(o + 64, r == 0 ? 10 : 11);
            W32(o + 68, 1);
            W32(o + 72, none);
            W8(o + 76, 0);
            W8(o + 77, none & 0xFF);
          }
          W32(game::kMenuWordE4, 7);
          W32(game::kSignal, 1);
          CallArgs(c, game::kTransition + 48, game::kMusicVolume, {127});
          Set(c, kV0, 1);
          at = kExitV0;
        }
        break;
      }
      case game::kSubSteps: {
        const u32 w = Work(), s = Lo(c, kV0) & 0xFF;
        bool close = false;
        if (s == 0) {
          if (R8(w + kCancelEnable) != 0 && R32(w + kUpdateFrames) >= 16 &&
              (R64(game::kMenuPadWord) & kPadCancel) != 0) {
            PlaySound(c, game::kSubSteps + 8, kSoundCancel);
            close = true;
          }
        } else if (s == 1 || s == 3) {
          const u32 d = R8(w + (s == 1 ? 0x22C0u : 0x2440u) + kBoxAnswer);
          if (d != 0) W8(w + kAnswer, d);
          const u32 r = R8(w + kAnswer);
          if (r == 2) {
            close = R8(w + kLeave) == 0;
          } else if (r == 1 && s == 1) {
            W8(w + kSubStep, 2);
            W8(w + kAnswer, 0);
            const i32 i = RS8(w + kChosen);
            W32(game::kSelection1, static_cast<u32>(i));
            if ((R8(game::kFlagBytes + static_cast<u32>(i)) & 0x06) == 0) {
              const u32 e = R32(game::kEntryTableWord441600) + kEntrySize * static_cast<u32>(i);
              i32 m = static_cast<i32>(R32(game::kProgress) + R32(e + 36));
              if (m > 9999999) m = 9999999;
              W32(game::kProgress, static_cast<u32>(m));
              const i32 item = RS16(e + 44);
              if (item != -1) {
                const i32 q = item / 100;
                CallArgs(c, game::kSubSteps + 16, game::kGiveItem,
                         {1, static_cast<u32>(static_cast<i32>(static_cast<i8>(q))), static_cast<u32>(item - 100 * q)});
              }
            }
          } else if (r == 1) {
            CallArgs(c, game::kSubSteps + 24, game::kFollowUp, {w});
            const u32 text = Lo(c, kV0);
            W32(Work() + kMessage, text);
            if (text != 0) {
              W8(Work() + kSubStep, 4);
              W8(Work() + kAnswer, 0);
            } else if (R8(Work() + kLeave) == 0) {
              W32(game::kSelection1, 0xFFFFFFFF);
              W32(game::kEntryWord, static_cast<u32>(RS8(Work() + kChosen)));
              close = true;
            }
          }
        } else if (s == 5) {
          if (R8(w + 0x2600) == 2 && R8(w + 0x2601) != 0) {
            W8(w + kSubStep, 0);
            close = true;
          }
        }
        if (close) {
          Set(c, kV0, R32(Sp(c) + 64));
          at = game::kClose247C34;
        } else {
          Set(c, kA0, Work());
          at = kSearch;
        }
        break;
      }
      case kSearch: {
        const u32 w = Work();
        Set(c, kA0, w);
        u32 k = 0, base = 0, length = 0, frames = 0;
        for (;; ++k) {
          if (k != 0) lifted::LoopHead(c, kSearch);
          frames = R32(w + kUpdateFrames);
          length = R32(game::kStageLengths + 4 * k);
          if (frames >= base && frames < base + length) break;
          base += length;
        }
        Set(c, kS4, k);
        Set(c, kS2, length);
        Set(c, kS3, frames - base + 1);
        Set(c, kFp, k < 2 ? 1 : 0);
        W32(Sp(c) + 76, k < 8 ? 1 : 0);
        Set(c, kA1, frames);
        Set(c, kA2, k < 8 ? 1 : 0);
        if (k >= 8) {
          at = game::kTail247740;
          break;
        }
        const u32 t = R32(game::kStageJumps + 4 * k);
        Set(c, kA3, 4 * k);
        Set(c, kT0, 0x00420000);
        Set(c, kV0, game::kStageJumps + 4 * k);
        Set(c, kV1, t);
        if (!entry.Jump(t, game::kPictureScreenUpdate, game::kNextRoutine, named, at)) {
          lifted::TailCall(c, t);
          return;
        }
        break;
      }
      case game::kHold:
        case_flags();
        CallArgs(c, game::kHold + 8, game::kSpriteStep, {Work() + kPictureSprites});
        Set(c, kV1, Work());
        at = game::kTail247740;
        break;
      case game::kFade01:
      case game::kFade12:
      case game::kFade23: {
        case_flags();
        const u32 out = at == game::kFade01 ? 0 : at == game::kFade12 ? 1 : 2;
        fade(at + 8, out, out + 1, at == game::kFade12);
        Set(c, kV1, Work());
        at = game::kTail247740;
        break;
      }
      case game::kZoom2473C0: {
        case_flags();
        const u32 frame = Lo(c, kS3);
        const u32 t = generated::FloatDiv(generated::FloatFromInt(frame), generated::FloatFromInt(Lo(c, kS2)));
        const u32 h = R32(game::kRevealTable);
        const u32 cx = generated::FloatFromInt(R32(h + 0)), cy = generated::FloatFromInt(R32(h + 4));
        auto towards = [&](u32 target, u32 from) {
          return generated::FloatAdd(generated::FloatMul(generated::FloatSub(target, from), t), from);
        };
        const u32 width = towards(c.fpr[20], kF432), height = towards(c.fpr[21], kF240);
        const u32 x = towards(cx, Imm(216.0f)), y = towards(cy, Imm(120.0f));
        const u32 hh = generated::FloatMul(height, kFHalf), hw = generated::FloatMul(width, kFHalf);
        const u32 bottom = generated::FloatAdd(y, hh), right = generated::FloatAdd(x, hw);
        const u32 left = generated::FloatSub(x, hw), top = generated::FloatSub(y, hh);
        if (static_cast<i32>(frame) > 0) {
          const u32 r = R32(Work() + kPictureSprites + 128 + 36);
          W32(r + 0, generated::IntFromFloat(left) << 4);
          W32(r + 16, generated::IntFromFloat(right) << 4);
          W32(r + 4, generated::IntFromFloat(top) << 4);
          W32(r + 20, generated::IntFromFloat(bottom) << 4);
        }
        Set(c, kV1, Work());
        at = game::kTail247740;
        break;
      }
      case game::kTail247740: {
        W8(Work() + kCancelEnable, SLo(c, kS4) > 0 ? 1 : 0);
        for (u32 j = 0; j < 8; ++j) {
          if (j != 0) lifted::LoopHead(c, game::kTail247740);
          const u32 w = Work();
          if (R8(w + kMarkerFlags + j) == 0 || R8(R32(game::kRevealTable) + 53 + 48 * j) == 0) continue;
          const u32 e = w + kMarkerSprites + 128 * j;
          W32(e + 96, 180);
          W32(e + 100, 112);
          W32(e + 104, 64);
          const u32 phase = R32(w + kCalls) % 40;
          const u32 a = CallFloats(c, game::kTail247740 + 8, game::kSine,
                                   {generated::FloatMul(generated::FloatFromInt(phase), R32(game::kPulseStep44012C))});
          W32(e + 108, generated::IntFromFloat(generated::FloatAdd(generated::FloatMul(a, kF72), kF8)));
          CallArgs(c, game::kTail247740 + 16, game::kSpriteStep, {e});
        }
        Set(c, kS1, 8);
        Set(c, kA3, Work());
        at = game::kTextList247840;
        break;
      }
      case game::kTextList247840: {
        const u32 sp = Sp(c);
        if (Lo(c, kFp) == 0) {
          const u32 text = R32(sp + 56), list = R32(sp + 60);
          CallArgs(c, game::kTextList247840 + 8, game::kBoxAnimate, {text});
          if (R8(text + 32) == 1 && R8(text + 33) != 0) {
            if (R8(Work() + kSubStep) == 0) {
              const u32 before = R8(list + 19);
              CallArgs(c, game::kTextList247840 + 16, game::kListUpdate, {list, text});
              if (before == 0 && R8(list + 19) != 0) PlaySound(c, game::kTextList247840 + 24, kSoundConfirm);
            }
            for (u32 i = 0; i < 4; ++i) {
              if (i != 0) lifted::LoopHead(c, game::kTextList247840);
              W8(Work() + kThumbFlags + i, (R8(list + 20) >> i) & 1);
            }
            for (u32 j = 0; j < 8; ++j) {
              if (j != 0) lifted::LoopHead(c, game::kTextList247840);
              W8(Work() + kMarkerFlags + j, (R8(list + 21) >> j) & 1);
            }
          }
        }
        if (R32(sp + 76) == 0) W8(Work() + kTimelineDone, 1);
        at = game::kThumbs;
        break;
      }
      case game::kThumbs:
        for (u32 i = 0; i < 4; ++i) {
          if (i != 0) lifted::LoopHead(c, game::kThumbs);
          if (R8(Work() + kThumbFlags + i) != 0)
            CallArgs(c, game::kThumbs + 8, game::kSpriteStep, {Work() + kThumbnailSprites + 128 * i});
        }
        at = game::kConfirmAt;
        break;
      case game::kConfirmAt:
        if (R8(R32(Sp(c) + 60) + 19) == 0) {
          at = game::kBoxUpdate;
        } else {
          if (R8(Work() + kStreamFlag) != 0) {
            CallFrom(c, game::kConfirmAt + 8, game::kStreamStop);
            W8(Work() + kStreamFlag, 0);
          }
          at = kBoxSteps;
        }
        break;
      case kBoxSteps: {
        const u32 w = Work();
        if (R8(w + kSubStep) == 0 && RS32(game::kSelection1) != -1) W8(w + kSubStep, 2);
        const u32 s = R8(w + kSubStep);
        at = s == 0 ? game::kOpenA : s == 2 ? game::kOpenB : s == 4 ? game::kOpenC : game::kBoxUpdate;
        break;
      }
      case game::kOpenA:
      case game::kOpenB: {
        const bool a = at == game::kOpenA;
        W8(Work() + kSubStep, a ? 1 : 3);
        W8(Work() + kAnswer, 0);
        const u32 box = R32(Sp(c) + (a ? 64 : 68));
        box_setup(at + 8, box, 1, a ? kQuestionA : kQuestionB,
                  {Imm(168.0f), Imm(158.0f), Imm(304.0f), kF72, kF0, Imm(160.0f), kF150, Imm(320.0f)}, Imm(120.0f));
        W8(box + kBoxActive, 1);
        if (!a) W8(box + kBoxCountdown, R8(Work() + kPreselected) != 0 ? 0 : 15);
        at = game::kBoxUpdate;
        break;
      }
      case game::kOpenC: {
        const u32 sp = Sp(c);
        CallArgs(c, game::kOpenC + 8, game::kMeasure, {R32(Work() + kMessage), sp + 48, sp + 52});
        u32 width = generated::FloatAdd(R32(sp + 48), Imm(48.0f));
        if (generated::FloatValue(width) < 304.0f) width = Imm(304.0f);
        const u32 x = generated::FloatSub(Imm(320.0f), generated::FloatMul(width, kFHalf));
        const u32 box = R32(sp + 72);
        box_setup(game::kOpenC + 16, box, 4, R32(Work() + kMessage),
                  {x, Imm(158.0f), width, kF72, kF0, generated::FloatSub(x, kF8), kF150,
                   generated::FloatAdd(width, kF16)},
                  Imm(88.0f));
        W8(box + kBoxCountdown, 15);
        W8(box + kBoxActive, 1);
        W8(Work() + kSubStep, 5);
        W8(Work() + kAnswer, 0);
        at = game::kBoxUpdate;
        break;
      }
      case game::kBoxUpdate:
        if (R8(Work() + kSubStep) != 0) {
          for (u32 n = 0; n < 3; ++n) {
            if (n != 0) lifted::LoopHead(c, game::kBoxUpdate);
            const u32 box = R32(Sp(c) + 64 + 4 * n);
            if (R8(box + kBoxActive) != 0) CallArgs(c, game::kBoxUpdate + 8, game::kPanelRun, {box});
          }
        }
        Set(c, kV0, R8(Work() + kState));
        at = kExitV0;
        break;
      case game::kClose247C34: {
        const u32 sp = Sp(c), w = Work();
        for (u32 n = 0; n < 3; ++n) W8(R32(sp + 64 + 4 * n) + kBoxState, 2);
        W8(R32(sp + 56) + 32, 2);
        W8(w + kTimelineDone, 0);
        for (u32 k = 0; k < 4; ++k) {
          if (k != 0) lifted::LoopHead(c, game::kClose247C34);
          W8(w + kPictureSprites + 128 * k + kSpriteState, 3);
          W8(w + kThumbnailSprites + 128 * k + kSpriteState, 3);
        }
        for (u32 k = 0; k < 8; ++k) {
          if (k != 0) lifted::LoopHead(c, game::kClose247C34);
          W8(w + kMarkerSprites + 128 * k + kSpriteState, 3);
        }
        CallArgs(c, game::kClose247C34 + 8, game::kCloseWindows, {10, 10});
        W8(Work() + kLeave, 1);
        if (R8(Work() + kStreamFlag) == 0) {
          Set(c, kV0, R8(Work() + kState));
          at = kExitV0;
        } else {
          CallFrom(c, game::kClose247C34 + 16, game::kStreamStop);
          W8(Work() + kStreamFlag, 0);
          at = kExit;
        }
        break;
      }
      case kExit:
        Set(c, kV1, Work());
        at = kExitV1;
        break;
      case kExitV1:
        Set(c, kV0, R8(Lo(c, kV1)));
        at = kExitV0;
        break;
      case kExitV0: {
        const u32 sp = Sp(c);
        c.gpr[kRa] = R64(sp + 240);
        c.gpr[kFp] = R64(sp + 224);
        for (u32 r = 8; r-- > 0;) c.gpr[kS0 + r] = R64(sp + 96 + 16 * r);
        c.fpr[22] = R32(sp + 272);
        c.fpr[21] = R32(sp + 264);
        c.fpr[20] = R32(sp + 256);
        CloseFrame(c, 288);
        return;
      }
      case game::kLastSlot:
        CloseFrame(c, 288);
        lifted::TailCall(c, game::kNextRoutine);
        return;
      default:  // every named address has its case: a fault of this translation
        lifted::Unreachable(game::kPictureScreenUpdate, at);
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00244368, F_00244368, nullptr, 72},
    {0x002443B0, F_002443B0, nullptr, 72},
    {0x002443F8, F_002443F8, nullptr, 1456},
    {0x002449A8, F_002449A8, nullptr, 1232},
    {0x00244E78, F_00244E78, nullptr, 8},
    {0x00244E80, F_00244E80, nullptr, 184},
    {0x00244F38, F_00244F38, nullptr, 96},
    {0x00244F98, F_00244F98, nullptr, 168},
    {0x00245040, F_00245040, nullptr, 552},
    {0x00245268, F_00245268, nullptr, 136},
    {0x002452F0, F_002452F0, nullptr, 64},
    {0x00245330, F_00245330, nullptr, 600},
    {0x00245588, F_00245588, nullptr, 136},
    {0x00245610, F_00245610, nullptr, 2168},
    {0x00245E88, F_00245E88, nullptr, 872},
    {0x002461F0, F_002461F0, nullptr, 368},
    {0x00246360, F_00246360, nullptr, 64},
    {0x002463A0, F_002463A0, nullptr, 2112},
    {0x00246BE0, F_00246BE0, nullptr, 336},
    {0x00246D30, F_00246D30, nullptr, 4104},
};
// clang-format on
