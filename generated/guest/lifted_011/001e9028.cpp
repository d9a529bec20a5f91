// The menu mode's GS work (guest 0x1e9028-0x1ea4b7): the menu resource file loader of one player,
// the three composers of a player's machine labels in the HUD sheets, the GS local copy sender they copy with, and the
// set-up of the menu's display buffers and view-screen matrix.
//
// How these functions are written:
//  - The composers share the line rules in one routine of this file; each gives its frame (the
//    request at sp + 0, the flags, its table copies, s0 ... and ra in the game's slots), its
//    first row and line height, its request and its source rules. Their unnamed loops (the flag
//    walks of lines 3 and 4 of the slot label lines and of the cell strip, and the cell strip's
//    four-step table copy) charge one unit a pass at the routine's entry. Cases whose behaviour
//    in the game's code is not known stop the run (lifted::UnknownCase, the index the value): a
//    word 2 past the 8-entry row or position table (0x1e9138, 0x1e96d0), a cell number past the
//    49 cells or a sheet selector past the pair (0x1e9c18, the slot value).
//  - The copy sender fills the fixed GIF packet MenuGsCopyPacket at 0x1d21920, flushes the data
//    cache, waits for DMA channel 2 (head 0x1ea338), programs and starts the channel in the
//    order QWC, MADR, TADR, CHCR, and ends with a jump to the GS path wait, its 16-byte frame
//    left first.
//  - The view set-up's 48-byte frame holds the far distance at sp + 0 for the view-screen
//    matrix; it ends with a jump to the data-cache write-back, its frame left first.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;
constexpr u32 kBufferIndexPartner = 0x003EFCFC, kZMax = 0x0043FDDC;

u64 Signed(i32 v) { return static_cast<u64>(static_cast<i64>(v)); }

}  // namespace

// ---- the menu resource file loader of one player ----

namespace {

constexpr u32 kPackBlockSize = 0x28000, kLabelPack = 3001;

}  // namespace

// Prepares player a0's HUD labels from the pack of file 3001 and saves the cell strip region into
// save slot 0 when a0 equals a1 (all 64 bits), else slot 1.
void F_001E9028(lifted::Context& c) {
  const u32 player = Lo(c, kA0);
  const bool same = c.gpr[kA0] == c.gpr[kA1];
  Frame frame(c, 16);
  CallArgs(c, 0x001E9054, game::kAllocate, {kPackBlockSize, 0});
  const u32 block = Lo(c, kV0);
  CallArgs(c, 0x001E906C, game::kReadWhole, {kLabelPack, block});
  CallArgs(c, 0x001E9074, game::kFlushCache, {0});
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, 0x001E9080);
    CallArgs(c, 0x001E9080, game::kPackEntry, {block, i});
    CallArgs(c, 0x001E909C, game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
  }
  CallArgs(c, 0x001E90B4, game::kSync, {0, 0});
  CallArgs(c, 0x001E90BC, game::kSlotLabels, {player});
  CallArgs(c, 0x001E90C8, game::kSync, {0, 0});
  CallArgs(c, 0x001E90D0, game::kShortLabels, {player});
  CallArgs(c, 0x001E90DC, game::kSync, {0, 0});
  CallArgs(c, 0x001E90E4, game::kCellStrip, {player});
  CallArgs(c, 0x001E90F0, game::kSync, {0, 0});
  CallArgs(c, 0x001E90FC, game::kSaveHudPage, {same ? 0u : 1u});
  CallArgs(c, 0x001E9108, game::kSync, {0, 0});
  CallArgs(c, 0x001E9110, game::kFree, {block});
}

// ---- the label composers ----

namespace {

constexpr u32 kPlayerBlockSize = 42112;
constexpr u32 kSheetA = 0x3040, kSheetB = 0x30C0, kFixedSheet = 0x31C0;

// Where a copied line's pixels come from, and the return address of its copy; keep_position: the
// request's SSAX and SSAY stay as the frame holds them.
struct Source {
  bool copied = true;
  u32 sbp = 0;
  u32 ssax = 0, ssay = 0;
  u32 ret = 0;
  bool keep_position = false;
};
constexpr Source kSkipped = {.copied = false};

// One composer's own part of the line rules: its frame, first row, line height, request fields,
// call sites and loop heads.
struct Composer {
  u32 frame;
  u32 flags;            // frame offset of the three line used flags
  u32 saved;            // s0 ... s(saved - 1) at saves + 16 k, ra at ra_slot
  u32 saves, ra_slot;
  u32 first_row0, first_row1;  // for a0 = 0 and any other a0
  u32 height;
  u32 v0_without_line4;
  // The request's fixed fields (SPSM 0x14, DSAX 0, SBW = DBW = 4 for every composer).
  u32 dbp, dpsm, rrw, rrh;
  u32 fixed_sbp;        // 0: SBP is set per copy; else stored with the fixed fields
  bool fixed_with_line1;  // the fixed fields are stored with line 1 and once after it only
  u32 line2_status2_head, line3_status2_head;  // 0: none
  u32 pack3_head, pack4_head;
};

u32 SlotValue(u32 entry, u32 word, u32 value_at) { return RS32(entry + 4 * word) == -1 ? 0 : R16(value_at); }
bool ZeroOrTwo(u32 status) { return status == 0 || status == 2; }

void FixedFields(u32 sp, const Composer& k) {
  if (k.fixed_sbp != 0) W32(sp + 0, k.fixed_sbp);
  W32(sp + 4, k.dbp);
  W32(sp + 8, 0x14);
  W32(sp + 12, k.dpsm);
  W32(sp + 24, 0);
  W32(sp + 32, k.rrw);
  W32(sp + 36, k.rrh);
  W8(sp + 40, 4);
  W8(sp + 41, 4);
}

// The line rules L1 to L6 over the frame at sp of player a0's block: source(line, v, word 2)
// gives a line's source (line 1's fallback with v = 0).
template <typename SourceOf>
void ComposeLines(Context& c, const Composer& k, u32 sp, u32 player, SourceOf source) {
  const u32 block = game::kMenuDataBlock0 + kPlayerBlockSize * player;
  const u32 first = player == 0 ? k.first_row0 : k.first_row1;
  const u32 e = block + 0x8000 + static_cast<u32>(60 * RS8(block + 0xA43A));
  const u32 h = k.height;
  auto send = [&](u32 line, const Source& src, u32 dsay) {
    if (!k.fixed_with_line1 || line == 1) FixedFields(sp, k);
    if (k.fixed_sbp == 0) W32(sp + 0, src.sbp);
    if (!src.keep_position) {
      W32(sp + 16, src.ssax);
      W32(sp + 20, src.ssay);
    }
    W32(sp + 28, dsay);
    if (line <= 3) W8(sp + k.flags + line - 1, 1);
    CallArgs(c, src.ret - 8, game::kCopySender, {sp});
  };
  // DSAY of a copied line 3 or 4: first + H (n - 1), less H for every earlier flag that reads 0.
  auto pack = [&](u32 line, u32 head) {
    W32(sp + 28, first + h * (line - 1));
    for (u32 n = 1; n < line; ++n) {
      lifted::LoopHead(c, head);
      if (RS8(sp + k.flags + n - 1) == 0) W32(sp + 28, R32(sp + 28) - h);
    }
    return R32(sp + 28);
  };

  // Line 1: slot 12, or the fallback through word 2.
  if (RS32(e + 48) != -1) {
    const u32 v = R16(block + 0x8C92);
    if (v != 0) {
      const Source src = source(1, v, 0);
      if (src.copied) send(1, src, first);
    }
  } else if (RS32(e + 8) >= 15) {
    const Source src = source(1, 0, R32(e + 8));
    if (src.copied) send(1, src, first);
  }
  if (k.fixed_with_line1) FixedFields(sp, k);

  // Line 2.
  const u32 v2 = SlotValue(e, 11, block + 0x8BF2);
  const u32 status2 = R8(block + 0x8BF1);
  if (v2 != 0 && ZeroOrTwo(status2)) {
    const Source src = source(2, v2, 0);
    if (src.copied) {
      if (status2 == 2 && k.line2_status2_head != 0) lifted::LoopHead(c, k.line2_status2_head);
      send(2, src, RS8(sp + k.flags) == 0 ? first : first + h);
    }
  }

  // Line 3: copied, kept empty or skipped.
  const u32 v3 = SlotValue(e, 10, block + 0x8B52);
  const u32 status3 = R8(block + 0x8B51);
  if (v3 != 0 && ZeroOrTwo(status3)) {
    if (R8(block + 0x8B50) != 0) {
      W8(sp + k.flags + 2, 1);
    } else {
      const Source src = source(3, v3, 0);
      if (src.copied) {
        if (status3 == 2 && k.line3_status2_head != 0) lifted::LoopHead(c, k.line3_status2_head);
        send(3, src, pack(3, k.pack3_head));
      }
    }
  }

  // Line 4.
  const u32 v4 = SlotValue(e, 8, block + 0x8A32);
  if (v4 != 0) {
    const Source src = source(4, v4, 0);
    send(4, src, pack(4, k.pack4_head));
  } else {
    Set(c, kV0, k.v0_without_line4);
  }
}

// A composer's frame: s0 ... and ra saved in their slots; tables(sp) lays its table copies and
// clears the flags, then the line rules run.
template <typename Tables, typename SourceOf>
void Compose(Context& c, const Composer& k, Tables tables, SourceOf source) {
  const u32 player = Lo(c, kA0);
  const u64 ra = c.gpr[kRa];
  Frame frame(c, k.frame);
  const u32 sp = frame.Sp();
  for (u32 r = 0; r < k.saved; ++r) W64(sp + k.saves + 16 * r, c.gpr[kS0 + r]);
  W64(sp + k.ra_slot, ra);
  tables(sp);
  ComposeLines(c, k, sp, player, [&](u32 line, u32 v, u32 word2) { return source(sp, line, v, word2); });
}

void ClearFlags(Context& c, u32 site, u32 flags) { CallArgs(c, site, game::kFill, {flags, 0, 3}); }

// Entry t = word 2 - 15 of the 8-entry table of two words at sp + 64; what the game's code
// chooses past it is not known.
u32 TableEntry(u32 routine, u32 sp, u32 word2) {
  const u32 t = word2 - 15;
  if (t > 7) lifted::UnknownCase(routine, word2);
  return sp + 64 + 8 * t;
}

void CopyDoublewords(u32 to, u32 from, u32 count) {
  for (u32 i = 0; i < count; ++i) W64(to + 8 * i, R64(from + 8 * i));
}

}  // namespace

// The machine slot label lines of player a0 into rows 0-63 of the sheet at GS block 0x1180.
void F_001E9138(lifted::Context& c) {
  const Composer k = {.frame = 256,
                      .flags = 48,
                      .saved = 7,
                      .saves = 128,
                      .ra_slot = 240,
                      .first_row0 = 0,
                      .first_row1 = 32,
                      .height = 8,
                      .v0_without_line4 = static_cast<u32>(-42),
                      .dbp = 0x1180,
                      .dpsm = 0x2C,
                      .rrw = 188,
                      .rrh = 8,
                      .fixed_sbp = 0,
                      .fixed_with_line1 = false,
                      .line2_status2_head = 0,
                      .line3_status2_head = 0,
                      .pack3_head = game::kSlotLabels,
                      .pack4_head = game::kSlotLabels};
  Compose(
      c, k,
      [&](u32 sp) {
        ClearFlags(c, 0x001E9174, sp + 48);
        CopyDoublewords(sp + 64, 0x00435460, 8);
      },
      [](u32 sp, u32 line, u32 v, u32 word2) -> Source {
        if (line == 1) {
          if (v != 0) return {.sbp = kSheetA, .ssay = 8 * v - 8, .ret = 0x001E9334};
          return {.sbp = kSheetA, .ssay = R32(TableEntry(game::kSlotLabels, sp, word2) + 4), .ret = 0x001E93A8};
        }
        if (line == 4) return {.sbp = kSheetB, .ssay = 8 * (v - 42), .ret = 0x001E96A4};
        const u32 ret_a = line == 2 ? 0x001E94AC : 0x001E9594, ret_b = line == 2 ? 0x001E9504 : 0x001E9614;
        if (v <= 34) return {.sbp = kSheetA, .ssay = 8 * v - 24, .ret = ret_a};
        if (v == 35) return kSkipped;
        if (v == 38) return {.sbp = kSheetB, .ssay = 64, .ret = ret_b};
        if (line == 2 && v >= 50 && v <= 53) {
          return {.sbp = kSheetA, .ssay = (v == 50 ? 136u : v == 51 ? 128u : v == 52 ? 192u : 216u),
                  .ret = ret_a};
        }
        return {.sbp = kSheetB, .ssay = 8 * v - 288, .ret = ret_b};
      });
}

// The short label lines of player a0 into rows 64-127 of the sheet at GS block 0x1180.
void F_001E96D0(lifted::Context& c) {
  const Composer k = {.frame = 256, .flags = 48, .saved = 7, .saves = 128, .ra_slot = 240, .first_row0 = 64,
                      .first_row1 = 96, .height = 8, .v0_without_line4 = 0, .dbp = 0x1180, .dpsm = 0x2C, .rrw = 128,
                      .rrh = 8, .fixed_sbp = kSheetB, .fixed_with_line1 = true, .line2_status2_head = 0x001E99B0,
                      .line3_status2_head = 0x001E9ABC, .pack3_head = 0x001E9B28, .pack4_head = 0x001E9BC0};
  Compose(
      c, k,
      [&](u32 sp) {
        ClearFlags(c, 0x001E970C, sp + 48);
        CopyDoublewords(sp + 64, 0x004354A0, 8);
      },
      [](u32 sp, u32 line, u32 v, u32 word2) -> Source {
        const u32 ret = line == 1 ? 0x001E98D0 : line == 2 ? 0x001E9A90 : line == 3 ? 0x001E9B5C : 0x001E9BEC;
        if (line == 1) {
          if (v != 0) return {.ssax = 0, .ssay = 8 * v + 80, .ret = ret};
          const u32 t = TableEntry(game::kShortLabels, sp, word2);
          return {.ssax = R32(t), .ssay = R32(t + 4), .ret = 0x001E9950};
        }
        if (line == 4) return {.ssax = 128, .ssay = 8 * v - 160, .ret = ret};
        if (v <= 23) return {.ssax = 0, .ssay = 8 * v + 64, .ret = ret};
        if (v <= 35 || (line == 3 && v <= 37)) return {.ssax = 128, .ssay = 8 * v - 104, .ret = ret};
        if (v <= 37) return {.ssax = 128, .ssay = 8 * v - 112, .ret = ret};
        if (v == 38) return {.ssax = 128, .ssay = 240, .ret = ret};
        if (line == 2 && v >= 50 && v <= 53) {
          return {.ssax = v <= 51 ? 0u : 128u, .ssay = v == 50 ? 224u : v == 51 ? 216u : v == 52 ? 112u : 136u,
                  .ret = ret};
        }
        // No source position of its own: the request keeps the one it holds.
        return {.ret = ret, .keep_position = true};
      });
}

// The cell strip of player a0 into rows 0-127 of the sheet at GS block 0x1580.
void F_001E9C18(lifted::Context& c) {
  const Composer k = {.frame = 384,
                      .flags = 224,
                      .saved = 8,
                      .saves = 240,
                      .ra_slot = 368,
                      .first_row0 = 0,
                      .first_row1 = 0,
                      .height = 32,
                      .v0_without_line4 = static_cast<u32>(-1),
                      .dbp = 0x1580,
                      .dpsm = 0x24,
                      .rrw = 108,
                      .rrh = 32,
                      .fixed_sbp = 0,
                      .fixed_with_line1 = false,
                      .line2_status2_head = 0,
                      .line3_status2_head = 0,
                      .pack3_head = game::kCellStrip,
                      .pack4_head = game::kCellStrip};
  Compose(
      c, k,
      [&](u32 sp) {
        W32(sp + 48, R32(0x00440C58));
        for (u32 step = 0; step < 4; ++step) {
          lifted::LoopHead(c, game::kCellStrip);
          CopyDoublewords(sp + 64 + 32 * step, 0x004354E0 + 32 * step, 4);
        }
        CopyDoublewords(sp + 192, 0x00435560, 2);
        for (u32 i = 0; i < 3; ++i) W8(sp + 208 + i, R8(0x00435570 + i));
        ClearFlags(c, 0x001E9D5C, sp + 224);
      },
      [](u32 sp, u32 line, u32 v, u32) -> Source {
        const u32 ret = line == 1 ? 0x001E9EC0 : line == 2 ? 0x001EA038 : line == 3 ? 0x001EA0FC : 0x001EA1C4;
        if (line == 1 && v == 0) return {.sbp = kFixedSheet, .ssax = 108, .ssay = 192, .ret = 0x001E9F2C};
        if (line == 2 && (v == 50 || v == 51)) return {.sbp = kFixedSheet, .ssax = 0, .ssay = 96, .ret = ret};
        if (line == 2 && (v == 52 || v == 53)) return {.sbp = kFixedSheet, .ssax = 0, .ssay = 128, .ret = ret};
        // Table cell v: cells 1 to 49 and the selectors 0 and 1 are known, no others.
        if (v > 49) lifted::UnknownCase(game::kCellStrip, v);
        const u32 cell = sp + 64 + 3 * (v - 1);
        const u32 selector = R8(cell + 2);
        if (selector > 1) lifted::UnknownCase(game::kCellStrip, v);
        return {.sbp = R16(sp + 48 + 2 * selector), .ssax = R8(cell), .ssay = R8(cell + 1) * 32, .ret = ret};
      });
}

// The GS local copy sender: a0 = MenuGsCopyRequest; v0 = the path wait's result.
void F_001EA1F0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u64 bitbltbuf = u64{R32(r + 0)} | Signed(RS8(r + 40)) << 16 | Signed(RS32(r + 8)) << 24 |
                        u64{R32(r + 4)} << 32 | Signed(RS8(r + 41)) << 48 | u64{R32(r + 12)} << 56;
  const u64 trxpos =
      Signed(RS32(r + 16)) | Signed(RS32(r + 20)) << 16 | u64{R32(r + 24)} << 32 | u64{R32(r + 28)} << 48;
  const u64 trxreg = Signed(RS32(r + 32)) | u64{R32(r + 36)} << 32;
  const u32 p = game::kCopyPacket;
  W32(p + 0, 0x00008004);
  W32(p + 4, 0x10004000);
  W32(p + 8, 0x0000000E);
  W32(p + 12, 0);
  const u64 values[4] = {bitbltbuf, trxpos, trxreg, 2};
  for (u32 k = 0; k < 4; ++k) {
    W64(p + 16 + 16 * k, values[k]);
    W32(p + 24 + 16 * k, 0x50 + k);
    W32(p + 28 + 16 * k, 0);
  }
  Frame frame(c, 16);
  CallArgs(c, 0x001EA324, game::kFlushCache, {0});
  WaitChannelIdle(c, kD2Chcr, 0x001EA338);
  W32(kD2Qwc, 5);
  W32(kD2Madr, game::kCopyPacket);
  W32(kD2Tadr, 0);
  W32(kD2Chcr, 0x105);
  frame.Leave();
  PutArgs(c, {0, 0});
  lifted::TailCall(c, game::kSync);
}

// The menu's double buffer: 640 x 224, 32-bit colour, 24-bit Z passing greater, clear sprites,
// both clear colours black with alpha 0x80.
void F_001EA3D0(lifted::Context& c) {
  {
    Frame frame(c, 16);
    CallArgs(c, 0x001EA3FC, game::kDoubleBufferSetUp, {game::kDoubleBuffer, 0, 640, 224, 3, 0x31, 1});
  }
  for (u32 at : {0x003EFB60u, 0x003EFC50u}) {
    W8(at + 0, 0);
    W8(at + 1, 0);
    W8(at + 2, 0);
    W8(at + 3, 0x80);
  }
}

// The menu's base view-screen matrix, the buffer index, and the cache write-back of the block.
void F_001EA438(lifted::Context& c) {
  const u32 zmax = R32(kZMax);
  Frame frame(c, 48);
  W32(frame.Sp() + 0, 0x47800000);  // the far distance, 65536.0
  Set(c, kA0, game::kViewScreen);
  CallFloats(c, 0x001EA488, game::kProjection,
             {0x44000000, 0x3F800000, 0x3F000000, 0x45000000, 0x45000000, 0x3F800000, zmax, 0x3F800000});
  W32(game::kFlipIndex, 0);
  W32(kBufferIndexPartner, 0);
  frame.Leave();
  PutArgs(c, {game::kDoubleBuffer, game::kClutStage});
  lifted::TailCall(c, game::kCacheRange);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001E9028, F_001E9028, nullptr, 272},
    {0x001E9138, F_001E9138, nullptr, 1428},
    {0x001E96D0, F_001E96D0, nullptr, 1348},
    {0x001E9C18, F_001E9C18, nullptr, 1496},
    {0x001EA1F0, F_001EA1F0, nullptr, 480},
    {0x001EA3D0, F_001EA3D0, nullptr, 104},
    {0x001EA438, F_001EA438, nullptr, 128},
};
// clang-format on
