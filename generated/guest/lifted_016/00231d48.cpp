// The submenu's direct 2D drawing (guest 0x231d48-0x234dcf): the bitmap cell (its creation, the
// clearing of its picture, one pixel, the dotted rectangle and the colour pulse step), the 2D
// layer and the cell drawer over the pools of the submenu cell arena, the menu direct GIF buffer
// (one GS register, a picture upload and the send of a built packet, each over DMA channel 2 from
// the alternating scratchpad buffers) and the packet builders of the cell kinds: flat and
// two-colour rectangles, textured sprites, header text and number lines, panel bars and badges,
// the selector-1 slice bars and filtered pictures, title-bar panels and menu font text lines.
//
// Records, by offset from a0: `SubmenuBitmapRecord` (+0 buffer, +4 size, +8 window, +12 x0, +16 y0,
// +20 width, +24 height, +28 x step, +32 y step, +36 colour, +40 alpha, +44 depth, +48 pulse
// direction), `SubmenuRectRecord` (+0 x0, +4 y0, +8 x1, +12 y1, +16 gradient selector, +20 alpha,
// +24 colour, +28 second colour, +32 depth), `SubmenuSpriteRecord` (+0 TEX0_1, +8 width, +10
// height, +12 U0, +16 V0, +20 U1, +24 V1, +28 x, +30 y, +32 alpha, +36 colour, +40 depth, +44
// blend mode), `SubmenuTextRecord` (+0 x, +2 y, +4 text, +8 colour, +12 alpha, +16 depth, +20
// font), `SubmenuNumberRecord` (+0 x, +2 y, +4 value, +8 plus flag, +12 width, +16 colour, +20
// alpha, +24 depth, +28 font) and `SubmenuPanelRecord` (+16 x0, +20 y0, +24 x1, +28 y1, +72
// colour, +76 depth, +80 alpha, +93 style); the cells (`SubmenuCell`) by offset from the cell: +0
// kind, +1 in-use, +2 release, +3 draw flag, +4 step routine, +8 post-draw routine, data from +16.
//
// How these functions are written:
//  - The buffer's index word 0x4415fc and its two buffer words 0x440db0 and 0x440db4 are read at
//    each use; the send F_00232688 gives the index it flipped in v0.
//  - Budget checks stand at the routines' known points: each poll of D2_CHCR in the three buffer
//    routines (0x232498, 0x232610, 0x232690); each vertex pass of the rectangle and sprite
//    builders (0x2327f8, 0x232948, 0x232ad0); each byte of the clearing (0x231ef8); each pixel of
//    the dotted rectangle's edges (0x231fd8, 0x232020, 0x232068, 0x2320b0); each byte and each
//    vertex of the header text line (0x232f08, 0x232df8); each slice, slice corner and picture
//    corner of the selector-1 panel (0x233d30, 0x233f50, 0x233b78). The other instructions of
//    these plain routines are not known one by one and charge nothing. The loop heads of the
//    panel bar and badge and the title-bar panel are not known: each of their sprite and vertex
//    passes (and the badge entry of styles 6 and 7) charges one unit at the routine's entry.
//  - The cell drawer F_00232260 is in the per-instruction form: the kind table at 0x4366f0 may
//    lead to any of its instructions (0x232260-0x232438). The entry, the return addresses of its
//    calls (0x2322b4, 0x2322fc, 0x23231c, 0x23232c, 0x232354, 0x232364, 0x232374, 0x232398,
//    0x2323b4, 0x2323c4, 0x2323d4, 0x2323e4, 0x2323f4, 0x232404 and 0x232418) and the nine case
//    addresses cut it into stretches, each charged on every arrival one unit an instruction at the
//    instruction's own address. The entry's stretch holds the frame, the cell tests and the step
//    routine's call (0x2322ac); the stretch at 0x2322b4 the draw flag, the kind and the table jump;
//    the one at 0x232404 the post-draw routine's call (0x232410); the one at 0x232418 the step to
//    the next cell and the way out. A builder's return address starts the branch back to the
//    post-draw step (two units). The second builder of a choosing case lies in the stretch of the
//    first builder's return address: 0x232324 (F_00232888), 0x23235c (F_00232B90), 0x2323a0 (the
//    style test of kind 4, up to its call of F_00234070 at 0x2323ac) and 0x2323bc (F_00232FF0);
//    a case that takes it charges from there to that stretch's end. Each further pass over the
//    cells charges one unit at 0x232260. A table word inside a stretch enters it there, charged
//    from that instruction on, its step run as from its first; a word outside the routine is a
//    jump there with a0 = the word and the frame still open. s0 holds the cell and s1 the cells
//    left, in the registers, during the pass.
//  - The font text line F_00234630 is in the per-instruction form: the narrow-glyph table at
//    0x436730 may lead to any of its instructions. Its entry, the character loop 0x234794 (also the
//    set-up send's return address), the adjustments 0x234978 and 0x23499c, the glyph step 0x2349b8,
//    the row copies 0x234a30 and 0x234af0, the vertex loops 0x234c48 and 0x234d10, the glyph send's
//    return address 0x234d88 and the last delay slot 0x234dcc cut it into stretches, each charged
//    on every arrival (a loop head on every pass). The row-copy stretches also hold the upload and
//    the packet's head, the shadow stretch the glyph's tags, the glyph stretch the send. The end of
//    the text goes to 0x234dcc, which releases the frame; a table word naming it releases the
//    frame and goes on at 0x234dd0 through the dispatcher; a word outside the routine is a jump
//    there with the frame open. The pen, the advance, the widths, the selector and the texel
//    columns live in host locals; the colour quadwords (shadow +0, glyph +16), the character string
//    (+32), the EUC-JP string (+36) and the glyph list (+48) in its 64-byte frame. A text that ends
//    right after a lead byte reads on behind its 0 byte, as the game's code does.
//  - Frames whose sizes in the game's code are not known, holding what the routines keep there:
//    the two-colour rectangle 32 bytes (its colour quadwords at +0 and +16; 16 bytes cannot hold
//    them), the header text line 16 (its colour quadword at +0), the number line 32 (its text
//    record at +0), the panel bar and badge and the selector-1 panel 48 each (colour quadword +0,
//    corners +16, texels +32), the title-bar panel 64 (colour C +0, edge colour E +16, sprite
//    set-up +32).
//  - The dotted rectangle makes each edge's calls from one site.
//  - The header text line with a font byte other than 0 and 1 (fonts 2 and 5 reach it from the
//    cell drawer) takes the cells per row and the cell width from t4 and t5 as its caller left
//    them, a first row and row height of 0 (the game's code leaves them unset), and divides a
//    cell by the cells per row as the guest's signed divide does, so that 0 cells per row gives
//    row -1 (+1 for a negative cell) and the cell as the column rather than stopping the run.
//  - Cases whose behaviour in the game's code is not known stop the run (lifted::UnknownCase,
//    the case being the byte as a signed value): the panel bar and badge with a style outside
//    0-4, 6 and 7 (0x232ff0), and the selector-1 panel with a style other than 0, 1, 2, 6 and
//    7 (0x2339c8).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The menu direct GIF buffer and DMA channel 2.
constexpr u32 kD2Chcr = 0x1000A000, kD2Madr = 0x1000A010, kD2Qwc = 0x1000A020, kD2Tadr = 0x1000A030;
constexpr u32 kChannelStart = 0x105, kScratchpadBit = 0x80000000;

// GS registers the layer writes.
constexpr u32 kTex1 = 0x14, kAlpha1 = 0x42, kTest1 = 0x47;

// The index made the other one; the index it was.
u32 FlipBuffer() {
  const u32 index = R32(game::kGifHalfIndex);
  W32(game::kGifHalfIndex, 1 - index);
  return index;
}

}  // namespace

// ---- the bitmap cell ----

// The creation: a0 = pool, a1 buffer, a2 window, a3 x0, t0 y0, t1 width, t2 height, t3 x step,
// the caller's sp+0 the y step; v0 = the cell or 0.
void F_00231D48(lifted::Context& c) {
  const u32 caller_sp = Sp(c);
  const u32 buffer = Lo(c, kA1), window = Lo(c, kA2), x0 = Lo(c, kA3), y0 = Lo(c, kT0), width = Lo(c, kT1),
            height = Lo(c, kT2), x_step = Lo(c, kT3);
  Frame frame(c, 16);
  CallFrom(c, 0x00231D50, game::kTakeCell);
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 y_step = R32(caller_sp);
  const u32 r = cell + 16;
  W8(cell + 0, 9);
  W32(cell + 4, game::kPulseStep232118);
  W32(r + 0, buffer);
  W32(r + 4, static_cast<u32>(static_cast<i32>(width * height) / 8));
  W32(r + 8, window);
  W32(r + 12, x0);
  W32(r + 16, y0);
  W32(r + 20, width);
  W32(r + 24, height);
  W32(r + 28, x_step);
  W32(r + 32, y_step);
  W32(r + 36, 0x909000);
  W32(r + 40, 128);
  W32(r + 44, 0xF5243);
  W8(r + 48, 0);
  W8(r + 49, 0);
  CallArgs(c, 0x00231D58, game::kClearBits, {r});
  Set(c, kV0, cell);
}

// One pixel: a0 = record, a1 = x, a2 = y; a pixel outside the picture is left alone.
void F_00231E58(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 x = SLo(c, kA1), y = SLo(c, kA2);
  if (x < 0) return;
  const i32 width = RS32(r + 20);
  if (x >= width || y < 0) return;
  if (y >= RS32(r + 24)) return;
  const u32 at = R32(r + 0) + static_cast<u32>(y) * static_cast<u32>(width >> 3) + static_cast<u32>(x >> 3);
  W8(at, R8(at) | (1u << (x & 7)));
}

// The clearing: a0 = record; every byte of the picture 0, from the last down.
void F_00231EE0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 n = R32(r + 4);
  for (u32 i = n; i-- > 0;) {
    lifted::LoopHead(c, 0x00231EF8);
    W8(R32(r + 0) + i, 0);
  }
}

// The dotted rectangle: a0 = record, (a1, a2) and (a3, t0) two opposite corners.
void F_00231F20(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 ax = SLo(c, kA1), ay = SLo(c, kA2), bx = SLo(c, kA3), by = SLo(c, kT0);
  const i32 xmin = ax < bx ? ax : bx, xmax = ax < bx ? bx : ax;
  const i32 ymin = ay < by ? ay : by, ymax = ay < by ? by : ay;
  Frame frame(c, 16);
  const auto pixel = [&](u32 site, i32 x, i32 y) {
    CallArgs(c, site, game::kSetBit, {r, static_cast<u32>(x), static_cast<u32>(y)});
  };
  pixel(0x00231F28, xmin, ymin);
  pixel(0x00231F30, xmax, ymin);
  pixel(0x00231F38, xmin, ymax);
  pixel(0x00231F40, xmax, ymax);
  // One edge: from `from` to `to` inclusive, the other coordinate fixed; every second pixel.
  const auto edge = [&](u32 site, u32 head, i32 from, i32 to, bool across, i32 fixed) {
    u32 phase = 1;
    for (i64 k = from; k <= to; ++k) {
      lifted::LoopHead(c, head);
      if (phase == 1) {
        const i32 v = static_cast<i32>(k);
        pixel(site, across ? v : fixed, across ? fixed : v);
      }
      phase = (phase + 1) % 2;
    }
  };
  edge(0x00231F48, 0x00231FD8, xmin, xmax, true, ymin);
  edge(0x00231F50, 0x00232020, xmin, xmax, true, ymax);
  edge(0x00231F58, 0x00232068, ymin, ymax, false, xmax);
  edge(0x00231F60, 0x002320B0, ymin, ymax, false, xmin);
}

// The pulse step: a0 = the cell; the red level 8 up or down between 144 and 255.
void F_00232118(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const i32 d = RS8(cell + 64);
  i32 v = RS16(cell + 54);
  if (d != 0) {
    v += 8;
    if (v > 254) {
      W8(cell + 64, 0);
      v = 255;
    }
  } else {
    v -= 8;
    if (v <= 144) {
      W8(cell + 64, 1);
      v = 144;
    }
  }
  W32(cell + 52, R16(cell + 52) | (static_cast<u32>(v) & 0xFFFF) << 16);
}

// ---- the 2D layer and the cell drawer ----

// The layer: a0 = the layer selector; the GS state of its pools and the drawer over them.
void F_00232178(lifted::Context& c) {
  Frame frame(c, 16);
  const auto reg = [&](u32 site, u32 address, u32 value) { CallArgs(c, site, game::kGsRegister, {address, value}); };
  const auto pool = [&](u32 site, u32 n, u32 cells) {
    CallArgs(c, site, game::kDrawer, {R32(game::kPoolWords + 4 * n), cells});
  };
  const auto last_pool = [&](u32 n, u32 cells) {
    const u32 first = R32(game::kPoolWords + 4 * n);
    frame.Leave();
    PutArgs(c, {first, cells});
    lifted::TailCall(c, game::kDrawer);
  };
  if (c.gpr[kA0] == 0) {
    reg(0x0023218C, kTest1, 0x30000);
    reg(0x00232198, kTex1, 0);
    reg(0x002321A4, kAlpha1, 72);
    pool(0x002321B8, 0, 608);
    reg(0x002321C4, kTest1, 0x70000);
    last_pool(1, 128);
    return;
  }
  reg(0x002321E8, kTex1, 0);
  reg(0x002321F4, kAlpha1, 72);
  reg(0x00232200, kTest1, 0x70000);
  pool(0x00232214, 3, 128);
  pool(0x00232220, 4, 16);
  reg(0x00232230, kTest1, 0x7000F);
  reg(0x0023223C, kAlpha1, 68);
  last_pool(5, 128);
}

namespace {

// The drawer's named addresses: its entry, the return addresses of its calls and the case blocks.
bool DrawerNamed(u32 t) {
  switch (t) {
    case game::kDrawer:
    case 0x002322B4: case 0x002322F4: case 0x002322FC: case 0x00232304: case 0x0023231C: case 0x0023232C:
    case 0x00232334: case 0x00232354: case 0x00232364: case 0x0023236C: case 0x00232374: case 0x0023237C:
    case 0x00232398: case 0x002323B4: case 0x002323C4: case 0x002323CC: case 0x002323D4: case 0x002323DC:
    case 0x002323E4: case 0x002323EC: case 0x002323F4: case 0x002323FC: case 0x00232404: case 0x00232418:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The drawer: a0 = the first cell, a1 = the number of cells.
void F_00232260(lifted::Context& c) {
  constexpr u32 kAfterStep = 0x002322B4, kPostDraw = 0x00232404, kNextCell = 0x00232418;
  StretchEntry entry;
  u32 at = game::kDrawer;
  u64 kept_s0 = 0, kept_s1 = 0, kept_ra = 0;
  const auto cell = [&] { return Lo(c, kS0); };
  const auto builder = [&](u32 site, u32 target) { CallArgs(c, site, target, {cell() + 16}); };
  // The tests of the cell in s0 and its step routine; the address to go on at.
  const auto cell_tests = [&]() -> u32 {
    const u32 s0 = cell();
    if (RS8(s0 + 1) != 1) return kNextCell;
    if (RS8(s0 + 2) != 0) {
      W8(s0 + 1, 0);
      return kNextCell;
    }
    const u32 step = R32(s0 + 4);
    if (step != 0) CallArgs(c, 0x002322AC, step, {s0});
    return kAfterStep;
  };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kGsRegister, DrawerNamed));
    switch (at) {
      case game::kDrawer: {
        if (Lo(c, kA1) == 0) return;
        kept_s0 = c.gpr[kS0];
        kept_s1 = c.gpr[kS1];
        kept_ra = c.gpr[kRa];
        OpenFrame(c, 16);
        c.gpr[kS0] = c.gpr[kA0];
        c.gpr[kS1] = c.gpr[kA1];
        at = cell_tests();
        break;
      }
      case kAfterStep: {
        const u32 s0 = cell();
        if (RS8(s0 + 3) == 0) {
          at = kPostDraw;
          break;
        }
        const u32 k = static_cast<u32>(static_cast<i32>(static_cast<i8>(R8(s0 + 0) - 1)));
        if (k >= 9) {
          at = kPostDraw;
          break;
        }
        const u32 t = R32(game::kKindTable4366F0 + 4 * k);
        Set(c, kA0, t);
        if (!entry.Jump(t, game::kDrawer, game::kGsRegister, DrawerNamed, at)) {
          lifted::TailCall(c, t);
          return;
        }
        break;
      }
      case 0x002322F4:  // kind 1
        builder(0x002322F4, game::kSpriteB);
        at = 0x002322FC;
        break;
      case 0x00232304:  // kind 5
        if (R32(cell() + 32) == 0) {
          builder(0x00232314, game::kFlatRect);
          at = 0x0023231C;
        } else {
          lifted::ChargeStretch(c, 0x00232324, 2);
          builder(0x00232324, game::kTwoColourRect);
          at = 0x0023232C;
        }
        break;
      case 0x00232334: {  // kind 2
        const u32 font = R8(cell() + 36);
        if (font == 3 || font == 4) {
          builder(0x0023234C, game::kFontLine);
          at = 0x00232354;
        } else {
          lifted::ChargeStretch(c, 0x0023235C, 2);
          builder(0x0023235C, game::kHeaderText);
          at = 0x00232364;
        }
        break;
      }
      case 0x0023236C:  // kind 3
        builder(0x0023236C, game::kNumberLine);
        at = 0x00232374;
        break;
      case 0x0023237C:  // kind 4
        if (RS8(cell() + 108) == 1) {
          builder(0x00232390, game::kSliceBars);
          at = 0x00232398;
          break;
        }
        lifted::ChargeStretch(c, 0x002323A0, 5);
        if (RS8(cell() + 109) == 5) {
          builder(0x002323AC, game::kTitleBar);
          at = 0x002323B4;
          break;
        }
        lifted::ChargeStretch(c, 0x002323BC, 2);
        builder(0x002323BC, game::kPanelBar);
        at = 0x002323C4;
        break;
      case 0x002323CC:  // kind 6
        builder(0x002323CC, game::kEightPieceFrame);
        at = 0x002323D4;
        break;
      case 0x002323DC:  // kind 7
        builder(0x002323DC, game::kGrid);
        at = 0x002323E4;
        break;
      case 0x002323EC:  // kind 8
        builder(0x002323EC, game::kOutline);
        at = 0x002323F4;
        break;
      case 0x002323FC:  // kind 9
        builder(0x002323FC, game::kKind9);
        at = kPostDraw;
        break;
      case kPostDraw: {
        const u32 post = R32(cell() + 8);
        if (post != 0) CallArgs(c, 0x00232410, post, {cell()});
        at = kNextCell;
        break;
      }
      case kNextCell: {
        Set(c, kS0, cell() + 256);
        Set(c, kS1, Lo(c, kS1) - 1);
        if (Lo(c, kS1) != 0) {
          lifted::LoopHead(c, game::kDrawer);
          at = cell_tests();
          break;
        }
        c.gpr[kS0] = kept_s0;
        c.gpr[kS1] = kept_s1;
        c.gpr[kRa] = kept_ra;
        CloseFrame(c, 16);
        return;
      }
      default:  // a builder's return address: the branch back to the post-draw step
        at = kPostDraw;
        break;
    }
  }
}

// ---- the menu direct GIF buffer ----

// One GS register through PATH3: a0 = register address, a1 = the 64-bit value.
void F_00232440(lifted::Context& c) {
  const u32 p = GifHalfStart();
  W32(p + 0, 0x8001);
  W32(p + 4, 0x10000000);
  W32(p + 8, 0xE);
  W32(p + 12, 0);
  W64(p + 24, c.gpr[kA0]);
  W64(p + 16, c.gpr[kA1]);
  WaitChannelIdle(c, kD2Chcr, 0x00232498);
  W32(kD2Qwc, 2);
  W32(kD2Madr, GifHalfStart() | kScratchpadBit);
  W32(kD2Chcr, kChannelStart);
  FlipBuffer();
}

// A picture to GS memory: a0 = pixels, a1 = base, a2 = x, a3 = y, t0 = width, t1 = height,
// t2 = format.
void F_00232510(lifted::Context& c) {
  const u32 pixels = Lo(c, kA0), base = Lo(c, kA1), x = Lo(c, kA2), y = Lo(c, kA3);
  const i32 width = SLo(c, kT0);
  const u32 height = Lo(c, kT1), format = Lo(c, kT2);
  Frame frame(c, 16);
  const u32 p = GifHalfStart();
  W32(p + 0, 0x10000006);
  W32(p + 4, 0);
  W32(p + 8, 0);
  W32(p + 12, 0);
  const i32 columns = width / 64 + (width % 64 != 0 ? 1 : 0);
  const auto half = [](u32 v) { return static_cast<u32>(static_cast<i32>(static_cast<i16>(v))); };
  CallArgs(c, 0x002325DC, game::kFillUpload,
           {p + 16, half(base), half(static_cast<u32>(columns)), half(format), half(x), half(y),
            half(static_cast<u32>(width)), half(height)});
  const u64 image_tag = R64(p + 96);
  W32(p + 116, pixels);
  W32(p + 124, 0);
  W32(p + 120, 0);
  W32(p + 112, static_cast<u32>(image_tag) & 0x7FFF);
  WaitChannelIdle(c, kD2Chcr, 0x00232610);
  W32(kD2Tadr, GifHalfStart() | kScratchpadBit);
  W32(kD2Chcr, kChannelStart);
  FlipBuffer();
}

// The send of the packet built at the start of the current buffer: a0 = its quadwords; v0 = the
// index before the flip.
void F_00232688(lifted::Context& c) {
  WaitChannelIdle(c, kD2Chcr, 0x00232690);
  W32(kD2Qwc, Lo(c, kA0));
  W32(kD2Madr, GifHalfStart() | kScratchpadBit);
  W32(kD2Tadr, game::kSendTags);
  W32(kD2Chcr, kChannelStart);
  Set(c, kV0, FlipBuffer());
}

// ---- the rectangle and sprite packets ----

namespace {

// XYZ2 of a point in 1/16 pixels (y before halving).
void PutXyz(u32 q, u32 x, i32 y, u32 depth) {
  W32(q + 0, x + 0x6C00);
  W32(q + 4, static_cast<u32>(y >> 1) + 0x7900);
  W32(q + 8, depth);
  W32(q + 12, 0);
}

// a0 = the packet's quadwords from the current buffer's start to end; then the jump to the send.
void JumpToSend(Context& c, u32 end) {
  Set(c, kA0, static_cast<u32>(static_cast<i32>(end - GifHalfStart()) >> 4));
  lifted::TailCall(c, game::kSend232688);
}

}  // namespace

// The flat rectangle: a0 = `SubmenuRectRecord` (corners in 1/16 pixels); a sprite, or one point
// when it is 16 or less wide or high.
void F_00232720(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 p = GifHalfStart();
  const bool sprite = static_cast<i32>(R32(r + 8) - R32(r + 0)) > 16 && static_cast<i32>(R32(r + 12) - R32(r + 4)) > 16;
  const u32 blend = RS32(r + 20) != 128 ? 0x200000u : 0u;
  W32(p + 0, sprite ? 0x8002u : 0x8001u);
  W32(p + 4, (sprite ? 0x20874000u : 0x20804000u) | blend);
  W32(p + 8, 0x51);
  W32(p + 12, 0);
  const u32 vertices = sprite ? 2 : 1;
  u32 q = p + 16;
  for (u32 v = 0; v < vertices; ++v, q += 32) {
    lifted::LoopHead(c, 0x002327F8);
    W32(q + 0, static_cast<u32>(RS16(r + 26)));
    W32(q + 4, R8(r + 25));
    W32(q + 8, R8(r + 24));
    W32(q + 12, R32(r + 20));
    PutXyz(q + 16, R32(r + 8 * v), RS32(r + 4 + 8 * v), R32(r + 32));
  }
  JumpToSend(c, q);
}

// The two-colour rectangle: a0 = `SubmenuRectRecord` (corners in whole pixels); a TRISTRIP of
// four vertices, colour A on the left, colour B on the right.
void F_00232888(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 ca = R32(r + 24), cb = R32(r + 28), alpha = R32(r + 20);
  const u32 p = GifHalfStart();
  Frame frame(c, 32);
  const u32 sp = frame.Sp();
  const auto colour = [&](u32 at, u32 w) {
    W32(at + 0, static_cast<u32>(static_cast<i32>(w) >> 16));
    W32(at + 4, (w >> 8) & 255);
    W32(at + 8, w & 255);
    W32(at + 12, alpha);
  };
  colour(sp, ca);
  colour(sp + 16, cb);
  W32(p + 0, 0x8004);
  W32(p + 4, 0x20A64000);
  W32(p + 8, 0x51);
  W32(p + 12, 0);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, 0x00232948);
    const u32 v = p + 16 + 32 * j;
    const bool right = (j & 1) != 0, bottom = j >= 2;
    CallArgs(c, 0x00232890, game::kCopyQuad, {v, right ? sp + 16 : sp});
    W32(v + 16, R32(r + (right ? 8 : 0)) * 16 + 0x6C00);
    W32(v + 20, R32(r + (bottom ? 12 : 4)) * 8 + 0x7900);
    W32(v + 24, R32(r + 32));
    W32(v + 28, 0);
  }
  const u32 end = p + 16 + 32 * 4;
  CallArgs(c, 0x002329CC, game::kSend232688, {static_cast<u32>(static_cast<i32>(end - GifHalfStart()) >> 4)});
}

// The textured sprite: a0 = `SubmenuSpriteRecord`; TEX0_1, then one SPRITE with texel coordinates.
void F_002329F8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 p = GifHalfStart();
  const u64 tex0 = R64(r + 0);
  W32(p + 0, 1);
  W32(p + 4, 0x10000000);
  W32(p + 8, 0xE);
  W32(p + 12, 0);
  W64(p + 16, tex0);
  W64(p + 24, 6);
  u32 prim = 0x30AB4000;
  if (RS8(r + 44) == 1) prim = 0x308B4000 | (RS32(r + 32) != 128 ? 0x200000u : 0u);
  W32(p + 32, 0x8002);
  W32(p + 36, prim);
  W32(p + 40, 0x513);
  W32(p + 44, 0);
  const i32 width = RS16(r + 8), height = RS16(r + 10);
  u32 x = static_cast<u32>(RS16(r + 28)) + 0x6C00;
  i32 y = RS16(r + 30);
  u32 q = p + 48;
  for (u32 v = 0; v < 2; ++v, q += 48) {
    lifted::LoopHead(c, 0x00232AD0);
    W32(q + 0, R32(r + 12 + 8 * v) * 16);
    W32(q + 4, R32(r + 16 + 8 * v) * 16);
    W32(q + 8, 0);
    W32(q + 12, 0);
    const i32 colour = RS32(r + 36);
    const u32 red = colour >= 256 ? static_cast<u32>(colour >> 16) : static_cast<u32>(colour);
    W32(q + 16, red);
    W32(q + 20, colour >= 256 ? R8(r + 37) : static_cast<u32>(colour));
    W32(q + 24, colour >= 256 ? R8(r + 36) : static_cast<u32>(colour));
    W32(q + 28, R32(r + 32));
    W32(q + 32, x);
    W32(q + 36, static_cast<u32>(y >> 1) + 0x7900);
    W32(q + 40, R32(r + 40));
    W32(q + 44, 0);
    x += static_cast<u32>(width);
    y += height;
  }
  JumpToSend(c, q);
}

// ---- the header text and number lines ----

// The header text line: a0 = `SubmenuTextRecord`; one textured sprite a character from the header
// glyph sheet, sent in packets of at most 259 quadwords.
void F_00232B90(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 colour_quad = frame.Sp();
  u32 start = GifHalfStart();
  i32 y = RS16(r + 2);
  const i32 font = RS8(r + 20);
  u32 text = R32(r + 4);
  u32 x = static_cast<u32>(RS16(r + 0));
  // Another font takes the cells per row and the cell width from t4 and t5 as the caller left
  // them; the game's code leaves its first row and row height unset, which are 0 here.
  u32 v_origin = 0, h = 0, per_row = Lo(c, kT4), w = Lo(c, kT5);
  if (font == 0 || font == 1) {
    v_origin = font == 0 ? 0 : 48, h = font == 0 ? 16 : 8, per_row = 21, w = 12;
    Set(c, kT4, per_row);
    Set(c, kT5, w);
  }
  const i32 colour = RS32(r + 8);
  const u32 rgb = static_cast<u32>(colour);
  W32(colour_quad + 0, colour > 255 ? static_cast<u32>(colour >> 16) : rgb);
  W32(colour_quad + 4, colour > 255 ? (rgb >> 8) & 255 : rgb);
  W32(colour_quad + 8, colour > 255 ? rgb & 255 : rgb);
  W32(colour_quad + 12, R32(r + 12));
  W32(start + 0, 1);
  W32(start + 4, 0x10000000);
  W32(start + 8, 14);
  W32(start + 12, 0);
  W32(start + 16, 0x21412B30);
  W32(start + 20, 0x80079086);
  W32(start + 24, 6);
  W32(start + 28, 0);
  const auto sprite_tag = [](u32 at) {
    W32(at + 0, 0x8000);
    W32(at + 4, 0x30AF4000);
    W32(at + 8, 0x513);
    W32(at + 12, 0);
  };
  sprite_tag(start + 32);
  u32 nloop = start + 32;
  u32 pos = start + 48;
  for (;; ++text) {
    lifted::LoopHead(c, 0x00232F08);
    const i32 b = RS8(text);
    if (b == 0) break;
    if (b == 0x20) {
      x += w;
      continue;
    }
    if (b == 0x5F) {
      x += 4;
      continue;
    }
    i32 cell = b;
    if (b >= 0x41 && b <= 0x5A) {
      cell = b - 65;
    } else if (b >= 0x30 && b <= 0x39) {
      cell = b - 22;
    } else if (b == 0x23) {
      cell = 43;
    }
    // The guest's signed divide: cells per row 0 gives row -1 (+1 for a negative cell) and the
    // cell as the column.
    u64 quotient = 0, remainder = 0;
    lifted::Divide(remainder, quotient, S32(static_cast<u32>(cell)), S32(per_row), true);
    const u32 row = static_cast<u32>(quotient), column = static_cast<u32>(remainder);
    u32 u0 = column * w, u1 = (column + 1) * w + 1;
    const u32 v0 = v_origin + row * h, v1 = v0 + h;
    u32 advance = w;
    if (b == 0x49 || b == 0x21) {
      u0 += 4;
      u1 -= 4;
      advance = 4;
    }
    for (u32 v = 0; v < 2; ++v) {
      lifted::LoopHead(c, 0x00232DF8);
      W32(pos + 0, (v == 0 ? u0 : u1) * 16);
      W32(pos + 4, (v == 0 ? v0 : v1) * 16);
      W32(pos + 8, 0);
      W32(pos + 12, 0);
      CallArgs(c, 0x00232E2C, game::kCopyQuad, {pos + 16, colour_quad});
      W32(pos + 32, (x + (v == 0 ? 0 : advance) + 1728) * 16);
      W32(pos + 36, 8 * (static_cast<u32>(y) + (v == 0 ? 0 : h)) + 30976);
      W32(pos + 40, R32(r + 16));
      W32(pos + 44, 0);
      pos += 48;
    }
    W32(nloop, R32(nloop) + 2);
    start = GifHalfStart();
    if (static_cast<i32>(pos - start) >= 4064) {
      CallArgs(c, 0x00232EB8, game::kSend232688, {static_cast<u32>(static_cast<i32>(pos - start) / 16)});
      start = GifHalfStart();
      sprite_tag(start);
      nloop = start;
      pos = start + 16;
    }
    x += advance;
  }
  start = GifHalfStart();
  CallArgs(c, 0x00232F34, game::kSend232688, {static_cast<u32>(static_cast<i32>(pos - start) / 16)});
}

// The number line: a0 = `SubmenuNumberRecord`; the value as decimal text, drawn as a header text
// line from a record in the frame.
void F_00232F70(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 text_record = frame.Sp();
  CallArgs(c, 0x00232F98, game::kFormatNumber, {game::kNumberTextD245F0, R32(r + 4), R32(r + 8), R32(r + 12)});
  const u32 font = R8(r + 28), x = R16(r + 0), y = R16(r + 2), colour = R32(r + 16), alpha = R32(r + 20),
            depth = R32(r + 24);
  W32(text_record + 4, game::kNumberTextD245F0);
  W16(text_record + 0, x);
  W16(text_record + 2, y);
  W32(text_record + 8, colour);
  W32(text_record + 12, alpha);
  W32(text_record + 16, depth);
  W8(text_record + 20, font);
  CallArgs(c, 0x00232FD4, game::kHeaderText, {text_record});
}

// ---- the panel bar and badge ----

namespace {

constexpr u64 kPageA = 0x8007908621412B30ull, kPageB = 0x8007908621412CC0ull;
constexpr u32 k16F = 0x41800000, k28F = 0x41E00000, k52F = 0x42500000, k128F = 0x43000000;

// The colour quadword of a colour word and an alpha word at q: 256 or more is 0x..RRGGBB (R not
// masked), below one grey level.
void PutColourQuad(u32 q, i32 colour, u32 alpha) {
  const u32 w = static_cast<u32>(colour);
  W32(q + 0, colour >= 256 ? static_cast<u32>(colour >> 16) : w);
  W32(q + 4, colour >= 256 ? (w >> 8) & 0xFF : w);
  W32(q + 8, colour >= 256 ? w & 0xFF : w);
  W32(q + 12, alpha);
}

// An A+D quadword: the value, then the register.
void PutAd(u32 q, u64 value, u32 reg) {
  W64(q + 0, value);
  W64(q + 8, reg);
}

// XYZ2 of a corner in menu pixels (floats, truncated toward zero).
void PutCornerXyz(u32 q, u32 x, u32 y, u32 z) {
  StoreFourWords(q, IntFromFloat(x) * 16 + 0x6C00, IntFromFloat(y) * 8 + 0x7900, z, 0);
}

}  // namespace

// The panel bar and badge: a0 = `SubmenuPanelRecord`; a badge (styles 3, 6, 7) in two passes or a
// three-slice bar.
void F_00232FF0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 colour_quad = frame.Sp(), block = frame.Sp() + 16;
  PutColourQuad(colour_quad, RS32(r + 72), R32(r + 80));
  const u32 p = GifHalfStart();
  u32 w = p;
  const i32 style = RS8(r + 93);
  if (style == 3 || style == 6 || style == 7) {
    if (style != 3) lifted::LoopHead(c, game::kPanelBar);
    u32 u0 = 0, v0 = 3584, u1 = 1408, v1 = 3984;
    u64 page = kPageB;
    if (style == 6) u0 = 2112, u1 = 2624, v1 = 4096, page = kPageA;
    if (style == 7) u0 = 2624, u1 = 3712, v1 = 4096, page = kPageA;
    W32(block + 16, u0);
    W32(block + 20, v0);
    W32(block + 24, u1);
    W32(block + 28, v1);
    for (u32 pass = 0; pass < 2; ++pass) {
      StoreFourWords(w, 2, 0x10000000, 0xE, 0);
      PutAd(w + 16, pass == 0 ? 0x44 : 0x48, 0x42);
      PutAd(w + 32, page, 0x06);
      StoreFourWords(w + 48, 2, 0x30AB4000, 0x513, 0);
      w += 64;
      for (u32 v = 0; v < 2; ++v) {
        lifted::LoopHead(c, game::kPanelBar);
        StoreFourWords(w, R32(block + 16 + 8 * v), R32(block + 20 + 8 * v), 0, 0);
        if (pass == 0) {
          StoreFourWords(w + 16, 0, 0, 0, R32(r + 80));
        } else {
          CallArgs(c, 0x00232FF8, game::kCopyQuad, {w + 16, colour_quad});
        }
        const u32 depth = R32(r + 76);
        PutCornerXyz(w + 32, R32(r + 16 + 8 * v), R32(r + 20 + 8 * v), pass == 0 ? depth - 1 : depth);
        w += 48;
      }
    }
  } else {
    StoreFourWords(w, 1, 0x10000000, 0xE, 0);
    PutAd(w + 16, RS8(r + 93) == 4 ? kPageB : kPageA, 0x06);
    const bool opaque = FloatEqual(FloatFromInt(R32(r + 80)), k128F);
    StoreFourWords(w + 32, 0x8006, opaque ? 0x308B4000 : 0x30AB4000, 0x513, 0);
    w += 48;
    for (u32 k = 0; k < 3; ++k) {
      lifted::LoopHead(c, game::kPanelBar);
      const i32 st = RS8(r + 93);
      const u32 x0 = R32(r + 16), x1 = R32(r + 24);
      u32 bx0 = 0, bx1 = 0, bu0 = 0, bu1 = 0, bv0 = 0, bv1 = 0;
      if (st == 0 || st == 1 || st == 2) {
        bx0 = k == 0 ? x0 : k == 1 ? FloatAdd(x0, k16F) : FloatSub(x1, k16F);
        bx1 = k == 0 ? FloatAdd(x0, k16F) : k == 1 ? FloatSub(x1, k16F) : x1;
        bu0 = k == 0 ? 0 : k == 1 ? 16 : 80;
        bu1 = k == 0 ? 16 : k == 1 ? 80 : 96;
        bv0 = st == 0 ? 72 : st == 1 ? 88 : 112;
        bv1 = st == 0 ? 88 : st == 1 ? 113 : 144;
      } else if (st == 4) {
        bx0 = k == 0 ? x0 : k == 1 ? FloatAdd(x0, k28F) : FloatSub(x1, k52F);
        bx1 = k == 0 ? FloatAdd(x0, k28F) : k == 1 ? FloatSub(x1, k52F) : x1;
        bu0 = k == 0 ? 128 : k == 1 ? 156 : 172;
        bu1 = k == 0 ? 157 : k == 1 ? 172 : 224;
        bv0 = 168;
        bv1 = 224;
      } else {
        lifted::UnknownCase(game::kPanelBar, static_cast<u32>(st));
      }
      W32(block + 0, bx0);
      W32(block + 4, R32(r + 20));
      W32(block + 8, bx1);
      W32(block + 12, R32(r + 28));
      W32(block + 16, bu0);
      W32(block + 20, bv0);
      W32(block + 24, bu1);
      W32(block + 28, bv1);
      for (u32 v = 0; v < 2; ++v) {
        lifted::LoopHead(c, game::kPanelBar);
        StoreFourWords(w, R32(block + 16 + 8 * v) * 16, R32(block + 20 + 8 * v) * 16, 0, 0);
        CallArgs(c, 0x00233000, game::kCopyQuad, {w + 16, colour_quad});
        PutCornerXyz(w + 32, R32(block + 8 * v), R32(block + 4 + 8 * v), R32(r + 76));
        w += 48;
      }
    }
  }
  CallArgs(c, 0x00233008, game::kSend232688, {static_cast<u32>(static_cast<i32>(w - GifHalfStart()) >> 4)});
}

// ---- the selector-1 slice bars and filtered pictures ----

namespace {

constexpr u32 k4F = 0x40800000, k5F = 0x40A00000, k20F = 0x41A00000;

}  // namespace

// The selector-1 panel: a0 = `SubmenuPanelRecord`; a three-slice bar (styles 0-2) or a bilinear
// filtered picture (styles 6 and 7), 4 pixels beyond the record's rectangle.
void F_002339C8(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 colour_quad = frame.Sp(), corners = frame.Sp() + 16, texels = frame.Sp() + 32;
  const u32 index = R32(game::kGifHalfIndex);
  const u32 colour = R32(r + 72), alpha = R32(r + 80);
  const u32 style = R8(r + 93);
  StoreFourWords(colour_quad, static_cast<u32>(static_cast<i32>(colour) >> 16), (colour >> 8) & 255, colour & 255,
                 alpha);
  const u32 p = R32(game::kBufferTable + 4 * index);
  // The corner j of the work rectangles: UV, the colour's copy, XYZ2; texels in 1/16 when fine.
  const auto corner = [&](u32 q, u32 j, u32 site, bool fine) {
    const u32 u = R32(texels + 8 * j), v = R32(texels + 4 + 8 * j);
    StoreFourWords(q, fine ? u : u * 16, fine ? v : v * 16, 0, 0);
    CallArgs(c, site, game::kCopyQuad, {q + 16, colour_quad});
    PutCornerXyz(q + 32, R32(corners + 8 * j), R32(corners + 4 + 8 * j), R32(r + 76));
  };
  u32 w = p;
  u32 send_site = 0x0023402C;
  if (style - 6 < 2) {
    StoreFourWords(texels, style == 6 ? 1680 : 2304, 2048, style == 6 ? 2304 : 3520, 2688);
    StoreFourWords(w, 2, 0x10000000, 0xE, 0);
    PutAd(w + 16, 0x60, 0x14);
    PutAd(w + 32, 0x8007928621312F40ull, 0x06);
    StoreFourWords(corners, FloatSub(R32(r + 16), k4F), FloatSub(R32(r + 20), k4F), FloatAdd(R32(r + 24), k4F),
              FloatAdd(R32(r + 28), k4F));
    StoreFourWords(w + 48, 2, 0x30AF4000, 0x513, 0);
    w += 64;
    for (u32 j = 0; j < 2; ++j, w += 48) {
      lifted::LoopHead(c, 0x00233B78);
      corner(w, j, 0x002339D0, true);
    }
    StoreFourWords(w, 0x8001, 0x10000000, 0xE, 0);
    PutAd(w + 16, 0, 0x14);
    w += 32;
    send_site = 0x00233C48;
  } else {
    StoreFourWords(w, 1, 0x10000000, 0xE, 0);
    PutAd(w + 16, 0x8007910621312BB0ull, 0x06);
    StoreFourWords(w + 32, 0x8006, 0x30AF4000, 0x513, 0);
    w += 48;
    for (u32 slice = 0; slice < 3; ++slice) {
      lifted::LoopHead(c, 0x00233D30);
      const i32 st = RS8(r + 93);
      const u32 x0 = R32(r + 16), y0 = R32(r + 20), x1 = R32(r + 24), y1 = R32(r + 28);
      if (st == 0 || st == 1) {
        const u32 left = FloatAdd(x0, k28F), right = FloatSub(x1, k28F);
        StoreFourWords(corners, slice == 0 ? FloatSub(x0, k4F) : slice == 1 ? left : right, FloatSub(y0, k4F),
                  slice == 0 ? left : slice == 1 ? right : FloatAdd(x1, k4F), FloatAdd(y1, k4F));
        StoreFourWords(texels, 32 * slice, 144, 32 * slice + 32, 176);
      } else if (st == 2) {
        const u32 left = FloatAdd(x0, k20F), right = FloatSub(x1, k20F);
        StoreFourWords(corners, slice == 0 ? FloatSub(x0, k5F) : slice == 1 ? left : right, FloatSub(y0, k4F),
                  slice == 0 ? left : slice == 1 ? right : FloatAdd(x1, k4F), FloatAdd(y1, k4F));
        StoreFourWords(texels,
                       slice == 0   ? 176
                       : slice == 1 ? 200
                                    : 232,
                       0,
                       slice == 0   ? 200
                       : slice == 1 ? 232
                                    : 256,
                       40);
      } else {
        lifted::UnknownCase(game::kSliceBars, static_cast<u32>(st));
      }
      for (u32 j = 0; j < 2; ++j, w += 48) {
        lifted::LoopHead(c, 0x00233F50);
        corner(w, j, 0x002339D8, false);
      }
    }
  }
  CallArgs(c, send_site, game::kSend232688, {static_cast<u32>(static_cast<i32>(w - GifHalfStart()) >> 4)});
}

// ---- the title-bar panel ----

namespace {

constexpr u32 k1F = 0x3F800000;

}  // namespace

// The title-bar panel: a0 = `SubmenuPanelRecord`; seven sprites of the panel skin, a title bar in
// three slices and a framed interior, in one 45-quadword packet.
void F_00234070(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 quad_c = frame.Sp(), quad_e = frame.Sp() + 16, setup = frame.Sp() + 32;
  const u32 alpha = R32(r + 80);
  const bool plain_blue = R32(r + 72) == 0x026377;
  StoreFourWords(quad_c, plain_blue ? 5 : 23, plain_blue ? 125 : 66, plain_blue ? 150 : 109, alpha);
  const u32 p = GifHalfStart();
  StoreFourWords(p, 1, 0x10000000, 0xE, 0);
  PutAd(p + 16, kPageA, 0x06);
  const bool opaque = FloatEqual(FloatFromInt(alpha), k128F);
  StoreFourWords(p + 32, 0x800E, opaque ? 0x308B4000 : 0x30AB4000, 0x513, 0);
  u32 w = p + 48;
  // One sprite: the set-up filled, then its two vertices in the colour quadword at colour.
  const auto sprite = [&](u32 x0, u32 y0, u32 x1, u32 y1, u32 u0, u32 v0, u32 u1, u32 v1, u32 colour) {
    StoreFourWords(setup, x0, y0, x1, y1);
    StoreFourWords(setup + 16, u0, v0, u1, v1);
    for (u32 k = 0; k < 2; ++k, w += 48) {
      lifted::LoopHead(c, game::kTitleBar);
      W32(w + 0, R32(setup + 16 + 8 * k) * 16);
      W32(w + 8, 0);
      W32(w + 12, 0);
      W32(w + 4, R32(setup + 20 + 8 * k) * 16);
      CallArgs(c, 0x00234078, game::kCopyQuad, {w + 16, colour});
      W32(w + 32, 16 * IntFromFloat(R32(setup + 8 * k)) + 0x6C00);
      W32(w + 36, 8 * IntFromFloat(R32(setup + 4 + 8 * k)) + 0x7900);
      W32(w + 44, 0);
      W32(w + 40, R32(r + 76));
    }
  };
  const auto left = [&] { return R32(r + 16); };
  const auto top = [&] { return R32(r + 20); };
  const auto right = [&] { return R32(r + 24); };
  const auto bottom = [&] { return R32(r + 28); };
  sprite(left(), top(), FloatAdd(left(), k16F), FloatAdd(top(), k16F), 0, 112, 16, 128, quad_c);
  sprite(FloatAdd(left(), k16F), top(), FloatSub(right(), k16F), FloatAdd(top(), k16F), 16, 112, 80, 128, quad_c);
  sprite(FloatSub(right(), k16F), top(), right(), FloatAdd(top(), k16F), 80, 112, 96, 128, quad_c);
  const i32 body = RS32(r + 72);
  const u32 bw = static_cast<u32>(body);
  W32(quad_c + 0, body >= 256 ? static_cast<u32>(body >> 16) : bw);
  W32(quad_c + 4, body >= 256 ? (bw >> 8) & 0xFF : bw);
  W32(quad_c + 8, body >= 256 ? bw & 0xFF : bw);
  const u32 factor = R32(game::kEdgeFactor);
  const u32 edge_alpha = R32(r + 80);
  StoreFourWords(quad_e, IntFromFloat(FloatMul(FloatFromInt(R32(quad_c + 0)), factor)),
            IntFromFloat(FloatMul(FloatFromInt(R32(quad_c + 4)), factor)),
            IntFromFloat(FloatMul(FloatFromInt(R32(quad_c + 8)), factor)), edge_alpha);
  sprite(left(), FloatAdd(top(), k16F), FloatAdd(left(), k1F), FloatSub(bottom(), k1F), 1, 113, 1, 143, quad_e);
  sprite(FloatAdd(left(), k1F), FloatAdd(top(), k16F), FloatSub(right(), k1F), FloatSub(bottom(), k1F), 2, 113, 94,
         142, quad_c);
  sprite(FloatSub(right(), k1F), FloatAdd(top(), k16F), right(), FloatSub(bottom(), k1F), 95, 113, 95, 143, quad_c);
  sprite(left(), FloatSub(bottom(), k1F), right(), bottom(), 2, 143, 95, 143, quad_c);
  CallArgs(c, 0x00234080, game::kSend232688, {static_cast<u32>(static_cast<i32>(w - GifHalfStart()) >> 4)});
}

// ---- the submenu font text line ----

namespace {

constexpr u32 kFontLoop = 0x00234794;
constexpr u32 kWideRows = 0x00234A30, kNarrowRows = 0x00234AF0, kShadowVertices = 0x00234C48,
              kGlyphVertices = 0x00234D10, kAfterGlyph = 0x00234D88, kLastSlot = 0x00234DCC;

bool FontLineNamed(u32 t) {
  switch (t) {
    case game::kFontLine:
    case kFontLoop:
    case game::kAdjustA:
    case game::kAdjustB:
    case game::kGlyphStage:
    case kWideRows:
    case kNarrowRows: case kShadowVertices: case kGlyphVertices: case kAfterGlyph: case kLastSlot:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The font text line: a0 = `SubmenuTextRecord` (font 3 or 4); each character's glyph copied from
// its font page into a staging image, uploaded to GS block 0x2d40 and drawn with its shadow.
void F_00234630(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u64 kept_ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, 64);
  const u32 shadow_quad = sp, glyph_quad = sp + 16, chars = sp + 32, euc = sp + 36, glyphs = sp + 48;
  StretchEntry entry;
  u32 at = game::kFontLine;
  u32 image_a = 0, image_b = 0, text = 0, pen = 0, advance = 12, width = 12, selector = 0, next_selector = 0;
  u32 next_pen = 0, u0 = 0, u1 = 0, page = 0, row = 0, column = 0, rows_done = 0, vertex = 0, start = 0, w = 0;
  i32 y = 0;
  bool wide = false;
  u32 lead = 0;
  // After the glyph's rows: the upload, then the head of the glyph packet.
  const auto upload_and_head = [&] {
    const u32 image = selector == 0 ? image_a : image_b;
    CallArgs(c, 0x00234660, game::kCacheRange, {image_a, image_a + 0x400});
    CallArgs(c, 0x00234668, game::kImageUpload, {image, 0x2D40, 0, 0, 32, 32, 20});
    start = GifHalfStart();
    StoreFourWords(start, 0x8001, 0x10004000, 0xE, 0);
    PutAd(start + 16, 0x00000000FFFFFFFFull, 0x3F);
    StoreFourWords(start + 32, 1, 0x10000000, 0xE, 0);
    PutAd(start + 48, 0x42, 0x42);
    StoreFourWords(start + 64, 2, 0x30AB4000, 0x513, 0);
    selector = next_selector;
    w = start + 80;
    vertex = 0;
  };
  // One row of the glyph's cell into the staging image; true once the 24 rows are done.
  const auto copy_row = [&](u32 bytes) {
    const u32 image = selector == 0 ? image_a : image_b;
    const u32 from = page + 32 + row * 3072 + column * bytes + 128 * rows_done, to = image + 16 * rows_done;
    for (u32 b = 0; b < bytes; ++b) W8(to + b, R8(from + b));
    return ++rows_done >= 24;
  };
  // One vertex of the shadow (glyph false) or the glyph at w.
  const auto put_vertex = [&](bool glyph) {
    const u32 pen_x = pen + (glyph ? 1728 : 1729) + (vertex == 0 ? 0 : width);
    StoreFourWords(w, vertex == 0 ? u0 : u1, vertex == 0 ? 0 : 400, 0, 0);
    CallArgs(c, glyph ? 0x00234678 : 0x00234670, game::kCopyQuad, {w + 16, glyph ? glyph_quad : shadow_quad});
    const u32 z = R32(r + 16);
    StoreFourWords(w + 32, pen_x * 16, static_cast<u32>(8 * y) + (glyph ? 30976u : 30984u) + (vertex == 0 ? 0u : 192u),
              glyph ? z + 1 : z, 0);
    w += 48;
    ++vertex;
  };
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kEightPieceFrame, FontLineNamed));
    switch (at) {
      case game::kFontLine: {
        W64(shadow_quad + 0, R64(game::kShadowColour + 0));
        W64(shadow_quad + 8, R64(game::kShadowColour + 8));
        const i32 colour = RS32(r + 8);
        const u32 cw = static_cast<u32>(colour);
        StoreFourWords(glyph_quad, colour > 255 ? static_cast<u32>(colour >> 16) : cw,
                       colour > 255 ? (cw >> 8) & 255 : cw, colour > 255 ? cw & 255 : cw, R32(r + 12));
        W32(shadow_quad + 12, R32(r + 12));
        image_a = R32(game::kStagingImages + 0);
        image_b = R32(game::kStagingImages + 4);
        start = GifHalfStart();
        pen = static_cast<u32>(RS16(r + 0));
        y = RS16(r + 2);
        text = R32(r + 4);
        advance = 12;
        selector = 0;
        W8(chars + 2, 0);
        W8(euc + 2, 0);
        StoreFourWords(start, 0x8001, 0x10000000, 0xE, 0);
        PutAd(start + 16, 0x800790A621412D40ull, 0x06);
        CallArgs(c, 0x0023478C, game::kSend232688,
                 {static_cast<u32>(static_cast<i32>(start + 32 - GifHalfStart()) >> 4)});
        at = kFontLoop;
        break;
      }
      case kFontLoop: {
        lead = R8(text);
        if (lead == 0) {
          at = kLastSlot;
          break;
        }
        if (lead == 0x20) {
          ++text;
          pen += advance;
          break;
        }
        W8(chars + 0, lead);
        u0 = 0;
        wide = false;
        advance = 12;
        W8(chars + 1, R8(text + 1));
        if (((lead + 0x80) & 0xFF) < 33 || lead >= 0xE0) {
          wide = true;
          u1 = 400;
          advance = 24;
        } else {
          W8(chars + 1, 0);
          u1 = 200;
        }
        if (RS8(r + 20) == 4 && wide) {
          CallArgs(c, 0x00234638, game::kShiftJisToEucJp, {chars, euc});
          CallArgs(c, 0x00234640, game::kJapanese, {euc, glyphs});
        } else {
          CallArgs(c, 0x00234648, game::kByteGlyphs, {chars, glyphs});
        }
        const i32 g = RS32(glyphs);
        CallArgs(c, 0x00234650, game::kPackEntry, {R32(game::kPackWord), static_cast<u32>(wide ? g / 100 + 9 : 13)});
        page = Lo(c, kV0);
        if (wide) {
          const i32 k = g % 100;
          row = static_cast<u32>(k / 10);
          column = static_cast<u32>(k % 10);
        } else {
          row = static_cast<u32>(g / 21);
          column = static_cast<u32>(g % 21);
        }
        width = advance;
        if (lead - 0x49 < 44) {
          const u32 t = R32(game::kNarrowTable + 4 * (lead - 0x49));
          if (!entry.Jump(t, game::kFontLine, game::kEightPieceFrame, FontLineNamed, at)) {
            lifted::TailCall(c, t);
            return;
          }
          break;
        }
        at = game::kGlyphStage;
        break;
      }
      case game::kAdjustA:
        u0 += 48;
        u1 = (advance - 2) * 16;
        width = advance - 6;
        at = game::kGlyphStage;
        break;
      case game::kAdjustB:
        u0 += 16;
        u1 = advance * 16;
        width = advance - 2;
        at = game::kGlyphStage;
        break;
      case game::kGlyphStage:
        CallArgs(c, 0x00234658, game::kFill, {selector == 0 ? image_a : image_b, 0, 512});
        next_pen = pen + width;
        next_selector = selector == 0 ? 1 : 0;
        rows_done = 0;
        at = wide ? kWideRows : kNarrowRows;
        break;
      case kWideRows:
      case kNarrowRows:
        if (copy_row(at == kWideRows ? 12 : 6)) {
          upload_and_head();
          at = kShadowVertices;
        }
        break;
      case kShadowVertices:
        put_vertex(false);
        if (vertex == 2) {
          StoreFourWords(w, 1, 0x10000000, 0xE, 0);
          PutAd(w + 16, 0x48, 0x42);
          StoreFourWords(w + 32, 0x8002, 0x30AB4000, 0x513, 0);
          w += 48;
          vertex = 0;
          at = kGlyphVertices;
        }
        break;
      case kGlyphVertices:
        put_vertex(true);
        if (vertex == 2) {
          CallArgs(c, 0x00234D80, game::kSend232688, {static_cast<u32>(static_cast<i32>(w - GifHalfStart()) >> 4)});
          at = kAfterGlyph;
        }
        break;
      case kAfterGlyph:
        text += wide ? 2 : 1;
        pen = next_pen;
        at = kFontLoop;
        break;
      default: {  // kLastSlot: the frame released
        const bool from_table = lead != 0;
        CloseFrame(c, 64);
        if (from_table) {
          lifted::TailCall(c, game::kEightPieceFrame);
          return;
        }
        c.gpr[kRa] = kept_ra;
        return;
      }
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00231D48, F_00231D48, nullptr, 272},
    {0x00231E58, F_00231E58, nullptr, 136},
    {0x00231EE0, F_00231EE0, nullptr, 64},
    {0x00231F20, F_00231F20, nullptr, 504},
    {0x00232118, F_00232118, nullptr, 96},
    {0x00232178, F_00232178, nullptr, 232},
    {0x00232260, F_00232260, nullptr, 480},
    {0x00232440, F_00232440, nullptr, 208},
    {0x00232510, F_00232510, nullptr, 376},
    {0x00232688, F_00232688, nullptr, 152},
    {0x00232720, F_00232720, nullptr, 360},
    {0x00232888, F_00232888, nullptr, 368},
    {0x002329F8, F_002329F8, nullptr, 408},
    {0x00232B90, F_00232B90, nullptr, 992},
    {0x00232F70, F_00232F70, nullptr, 128},
    {0x00232FF0, F_00232FF0, nullptr, 2520},
    {0x002339C8, F_002339C8, nullptr, 1704},
    {0x00234070, F_00234070, nullptr, 1472},
    {0x00234630, F_00234630, nullptr, 1952},
};
// clang-format on
