// The clipped menu box's draw and the box scroll, the menu image widget, and the menu text
// objects (guest 0x1bb5a8-0x1bd4ff): the image widget's creator, update, draw and close
// routines and its operations by id (close range, hide and show by either flag); the ASCII and
// Shift-JIS text objects' creators, updates, draws and close routines, the ASCII kind's close
// request and destroy; the glyph sprite packet; and the four text to glyph-index conversions.
//
// How these functions are written:
//  - A box, widget or text object is found through its kind's table (40 box words at 0x1d1dd00,
//    20 widget words at 0x1d1dda0, ten words each at 0x1d1ddf0 and 0x1d1de18): the first
//    non-zero entry whose record's id word, sign-extended, equals the whole register that holds
//    the id. Each entry examined is one pass of the search loop, charged one unit at the
//    routine's entry; so is each pass of every other loop (the free-entry scans, the range of
//    the widget close request, the glyph loops of the draws and of the conversions).
//  - An update, draw or close routine that finds no record for its slot does nothing and
//    returns.
//  - A creator that finds every entry of its table in use returns at once and writes nothing.
//    So does the image widget creator when the slot allocator gives -1, and a text object
//    creator when it gives -1 for a negative request (no slot number to fall back on); for a
//    request of 0 or more the text object creators go on with the requested slot.
//  - The Japanese conversion stops the run (lifted::UnknownCase, with the pair as the case:
//    first byte << 8 | second byte, the EUC-JP pair where a Shift-JIS pair was converted) on a
//    character that the font table does not cover and on a Shift-JIS first byte whose second
//    byte lies outside 0x40..0xfc: the font cell such a character takes is not known. A non-blank
//    byte directly before the text's zero byte yields no entry and is not drawn by the Shift-JIS
//    draw: both walks end there.
//  - The counted ASCII conversion with a count of 0 stops the run (lifted::UnknownCase,
//    case 0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu object frame ----

// ---- tables ----

constexpr u32 kBoxEntries = 40, kBoxId = 44;
constexpr u32 kWidgetEntries = 20, kWidgetId = 100;
constexpr u32 kTextEntries = 10, kTextId = 108;

// ---- MenuBox and the clipped kind's BoxDrawBlock ----

constexpr u32 kBoxX = 0, kBoxY = 4, kBoxRed = 16, kBoxGreen = 20, kBoxBlue = 24, kBoxAlpha = 28, kBoxTextWord = 36,
              kBoxStyle = 40, kBoxHidden = 52;

// ---- MenuImageWidget and its fade steps ----

constexpr u32 kWidgetSize = 112;
constexpr u32 kWidgetAlpha = 60, kWidgetSelectors = 64, kWidgetFix = 68, kWidgetBlend = 72, kWidgetCleared = 96,
              kWidgetTexture = 104, kWidgetClose = 108, kHideA = 109, kHideB = 110, kWidgetClosed = 111;

// ---- MenuTextObject ----

constexpr u32 kTextSize = 384;
constexpr u32 kX0 = 0, kY0 = 4, kOne0 = 8, kX1 = 16, kY1 = 20, kOne1 = 24, kRed = 32, kGreen = 36, kBlue = 40,
              kAlpha = 44, kSelectors = 48, kFix = 52, kTu0 = 56, kTv0 = 60, kTu1 = 64, kTv1 = 68, kStartX = 96,
              kZero100 = 100, kTextAddress = 104, kGlyphs = 112, kFadeIn = 368, kFinished = 372, kCloseRequest = 373,
              kZero374 = 374;

// ---- float immediates ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kFMinus2 = 0xC0000000, kF3 = 0x40400000,
              kF12 = 0x41400000, kF24 = 0x41C00000, kF44 = 0x42300000, kF128 = 0x43000000, kF392 = 0x43C40000;

// The address of the first entry of table (count words) whose record's word at id_offset equals
// the whole register a0, or 0 when none does; each entry examined charges one unit at entry.
u32 FindEntry(Context& c, u32 entry, u32 table, u32 count, u32 id_offset) {
  const u64 id = c.gpr[kA0];
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    const u32 record = R32(table + 4 * i);
    if (record != 0 && S32(R32(record + id_offset)) == id) return table + 4 * i;
  }
  return 0;
}

// The first free entry of table, or 0 when all are in use.
u32 FreeEntry(Context& c, u32 entry, u32 table, u32 count) {
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, entry);
    if (R32(table + 4 * i) == 0) return table + 4 * i;
  }
  return 0;
}

// Clears the slot's three routine words, frees the record and clears its table entry.
void Remove(Context& c, u32 site, u32 slot, u32 table_entry) {
  MenuSlotRoutines(slot, 0, 0, 0);
  CallArgs(c, site, game::kHeapFree, {R32(table_entry)});
  W32(table_entry, 0);
}

// Replaces bits 0-7 of the doubleword at a (a byte store).
void SetSelectors(u32 a, u32 selectors) { W8(a, selectors); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The clipped menu box: draw and scroll.
// ---------------------------------------------------------------------------------------------

// Draw routine of the clipped box kind: a0 = slot. Drawn only inside the list band.
void F_001BB5A8(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kClippedBoxDraw, game::kBoxTable, kBoxEntries, kBoxId);
  if (e == 0) return;
  const u32 box = R32(e);
  Frame frame(c, 16);
  CallArgs(c, game::kClippedBoxDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 b = game::kClipBlock;
  W8(b + 49, 1);
  W8(b + 32, 0x48);
  W32(b + 0, R32(box + kBoxX));
  W32(b + 8, kF1);
  W32(b + 4, R32(box + kBoxY));
  W8(b + 36, 0);
  W32(b + 16, R32(box + kBoxRed));
  W32(b + 20, R32(box + kBoxGreen));
  W32(b + 24, R32(box + kBoxBlue));
  W32(b + 40, 0);
  W32(b + 28, R32(box + kBoxAlpha));
  W8(b + 48, R8(box + kBoxStyle));
  W32(b + 44, R32(box + kBoxTextWord));
  const u32 y = R32(box + kBoxY);
  if (FloatBelow(FloatAdd(y, kF12), kF392) && FloatBelow(kF44, y) && R8(box + kBoxHidden) == 0) {
    CallArgs(c, game::kClippedBoxDraw + 16, game::kDrawText, {b});
  }
  CallFrom(c, game::kClippedBoxDraw + 24, game::kCloseSection);
}

// Box scroll: a0 = id, a1 = 1 moves y up by 2.0, any other value down; v0 = a0 when found, else 0.
void F_001BB728(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kBoxMove, game::kBoxTable, kBoxEntries, kBoxId);
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 box = R32(e);
  W32(box + kBoxY, FloatAdd(R32(box + kBoxY), Lo(c, kA1) == 1 ? kFMinus2 : kF2));
  c.gpr[kV0] = c.gpr[kA0];
}

// ---------------------------------------------------------------------------------------------
// The menu image widget.
// ---------------------------------------------------------------------------------------------

// Creator: a0 = an ImageLayoutRecord.
void F_001BB790(lifted::Context& c) {
  const u32 layout = Lo(c, kA0);
  const u32 e = FreeEntry(c, game::kImage, game::kWidgetTable, kWidgetEntries);
  if (e == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kImage + 8, game::kSlotAllocate, {R32(layout + 76)});
  const u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) return;
  MenuSlotRoutines(slot, 0x001BB9A0, 0x001BBAD8, 0x001BBB98);
  CallArgs(c, game::kImage + 16, game::kAllocate, {kWidgetSize, 0});
  const u32 w = Lo(c, kV0);
  W32(w + kWidgetId, slot);
  W32(e, w);
  W8(w + kHideA, 0);
  W32(w + kWidgetCleared, 0);
  W8(w + kHideB, 0);
  W8(w + kWidgetClose, 0);
  W8(w + kWidgetClosed, 0);
  W32(w + 0, R32(layout + 56));
  W32(w + 4, R32(layout + 60));
  W32(w + 8, R32(layout + 64));
  W32(w + 12, R32(layout + 68));
  W32(w + 16, R32(layout + 0));
  W32(w + 20, R32(layout + 4));
  W32(w + 24, kF1);
  W32(w + 32, R32(layout + 16));
  W32(w + 36, R32(layout + 20));
  W32(w + 40, kF1);
  W32(w + 48, R32(layout + 32));
  W32(w + 52, R32(layout + 36));
  W32(w + 56, R32(layout + 40));
  W32(w + kWidgetAlpha, kF0);
  W32(w + kWidgetTexture, R32(layout + 72));
  const u64 fields = R8(layout + 48);
  for (u32 k = 0; k < 4; ++k) {
    const u64 mask = u64{3} << (2 * k);
    W64(w + kWidgetSelectors, (R64(w + kWidgetSelectors) & ~mask) | (fields & mask));
  }
  W8(w + kWidgetFix, R8(layout + 52));
  W8(w + kWidgetBlend, R8(layout + 80));
}

// Update routine: a0 = slot. Fades in, hides or closes.
void F_001BB9A0(lifted::Context& c) {
  const u32 e = FindEntry(c, 0x001BB9A0, game::kWidgetTable, kWidgetEntries, kWidgetId);
  if (e == 0) return;
  const u32 w = R32(e);
  const u32 alpha = R32(w + kWidgetAlpha);
  if (R32(game::kDecided) == 0 && R8(w + kWidgetClose) == 0) {
    if (R8(w + kHideA) != 0 || R8(w + kHideB) != 0) {
      const u32 d = FloatSub(alpha, R32(game::kHidingStep));
      W32(w + kWidgetAlpha, FloatBelow(kF0, d) ? d : kF0);
    } else {
      const u32 s = FloatAdd(alpha, R32(game::kShowingStep));
      W32(w + kWidgetAlpha, FloatBelow(s, kF128) ? s : kF128);
    }
    return;
  }
  const u32 d = FloatSub(alpha, R32(game::kClosingStep));
  if (FloatBelow(kF0, d)) {
    W32(w + kWidgetAlpha, d);
  } else {
    W32(w + kWidgetAlpha, kF0);
    W8(w + kWidgetClosed, 1);
  }
}

// Draw routine: a0 = slot. One sprite of the widget's MenuSpriteBlock in a called packet.
void F_001BBAD8(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kImageWidgetDraw, game::kWidgetTable, kWidgetEntries, kWidgetId);
  if (e == 0) return;
  const u32 w = R32(e);
  Frame frame(c, 16);
  CallArgs(c, game::kImageWidgetDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  CallArgs(c, game::kImageWidgetDraw + 16, game::kSprite, {R32(w + kWidgetTexture), w, 1});
  CallFrom(c, game::kImageWidgetDraw + 24, game::kCloseSection);
}

// Close routine: a0 = slot. Removes the widget once its closed byte is set.
void F_001BBB98(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kImageWidgetClose, game::kWidgetTable, kWidgetEntries, kWidgetId);
  if (e == 0) return;
  const u32 w = R32(e);
  if (R8(w + kWidgetClosed) == 0) return;
  Frame frame(c, 16);
  Remove(c, game::kImageWidgetClose + 8, R32(w + kWidgetId), e);
}

// Close request for every id from a0 to a1 (inclusive); v0 = 1.
void F_001BBC50(lifted::Context& c) {
  const u64 first = c.gpr[kA0];
  const i32 last = SLo(c, kA1);
  for (i32 id = SLo(c, kA0); id <= last; id = static_cast<i32>(static_cast<u32>(id) + 1)) {
    lifted::LoopHead(c, game::kImageRemove);
    Set(c, kA0, static_cast<u32>(id));
    const u32 e = FindEntry(c, game::kImageRemove, game::kWidgetTable, kWidgetEntries, kWidgetId);
    if (e != 0) W8(R32(e) + kWidgetClose, 1);
  }
  c.gpr[kA0] = first;
  Set(c, kV0, 1);
}

namespace {

// Hide: sets the flag byte of the widget with id a0; v0 = 1 when found, else 0.
void HideWidget(Context& c, u32 entry, u32 flag) {
  const u32 e = FindEntry(c, entry, game::kWidgetTable, kWidgetEntries, kWidgetId);
  if (e != 0) W8(R32(e) + flag, 1);
  Set(c, kV0, e != 0 ? 1 : 0);
}

// Show: clears the flag byte and the alpha; v0 = the widget when found, else 0.
void ShowWidget(Context& c, u32 entry, u32 flag) {
  const u32 e = FindEntry(c, entry, game::kWidgetTable, kWidgetEntries, kWidgetId);
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 w = R32(e);
  W8(w + flag, 0);
  W32(w + kWidgetAlpha, kF0);
  Set(c, kV0, w);
}

}  // namespace

void F_001BBCD0(lifted::Context& c) { HideWidget(c, game::kImageClose, kHideA); }
void F_001BBD40(lifted::Context& c) { HideWidget(c, game::kImageHide2, kHideB); }
void F_001BBDB0(lifted::Context& c) { ShowWidget(c, game::kImageFadeIn, kHideA); }
void F_001BBE00(lifted::Context& c) { ShowWidget(c, game::kImageShow2, kHideB); }

// ---------------------------------------------------------------------------------------------
// The menu text objects.
// ---------------------------------------------------------------------------------------------

namespace {

struct TextKind {
  u32 creator, table, update, draw, close, fade_out;
};
constexpr TextKind kAscii{0x001BBE50, game::kAsciiTable, 0x001BC048, 0x001BC140, 0x001BC4D0, game::kAsciiFadeOut};
constexpr TextKind kJis{0x001BC588, game::kJisTable, 0x001BC780, 0x001BC878, 0x001BCB58, game::kJisFadeOut};

// Creation: a0 = a MenuTextObjectArgs.
void CreateText(Context& c, const TextKind& kind) {
  const u32 args = Lo(c, kA0);
  const u32 e = FreeEntry(c, kind.creator, kind.table, kTextEntries);
  if (e == 0) return;
  Frame frame(c, 16);
  const u32 request = R32(args + 24);
  CallArgs(c, kind.creator + 8, game::kSlotAllocate, {request});
  u32 slot = Lo(c, kV0);
  if (slot == 0xFFFFFFFF) {
    if (static_cast<i32>(request) < 0) return;
    CallArgs(c, kind.creator + 16, game::kHeapFree, {R32(e)});
    W32(e, 0);
    slot = request;
  }
  MenuSlotRoutines(slot, kind.update, kind.draw, kind.close);
  CallArgs(c, kind.creator + 24, game::kAllocate, {kTextSize, 0});
  const u32 t = Lo(c, kV0);
  W32(t + kTextId, slot);
  W32(t + kZero100, 0);
  W32(e, t);
  W8(t + kCloseRequest, 0);
  W8(t + kZero374, 0);
  W8(t + kFinished, 0);
  W32(t + kRed, R32(args + 0));
  W32(t + kGreen, R32(args + 4));
  W32(t + kFadeIn, FloatDiv(kF128, FloatFromInt(R32(args + 28))));
  W32(t + kBlue, R32(args + 8));
  W32(t + kAlpha, kF0);
  W32(t + kStartX, R32(args + 32));
  W32(t + kOne0, kF1);
  W32(t + kY0, R32(args + 36));
  W32(t + kOne1, kF1);
  W32(t + kY1, FloatAdd(R32(args + 36), kF24));
  CallArgs(c, kind.creator + 32, game::kPackEntry, {R32(game::kPackWord), 9});
  const u32 entry9 = Lo(c, kV0);
  CallArgs(c, kind.creator + 40, game::kLinkPicture, {entry9 + 32 + R32(entry9 + 4), 0x3C85, 1, 0, 0, 0, 8, 2});
  W32(t + kTextAddress, R32(args + 40));
}

// Update: a0 = slot. The glyph list, then the fade.
void UpdateText(Context& c, const TextKind& kind) {
  const u32 e = FindEntry(c, kind.update, kind.table, kTextEntries, kTextId);
  if (e == 0) return;
  const u32 t = R32(e);
  {
    Frame frame(c, 16);
    if (kind.table == game::kAsciiTable) {
      CallArgs(c, kind.update + 8, game::kCountedAscii, {R32(t + kTextAddress), t + kGlyphs, 64});
    } else {
      CallArgs(c, kind.update + 8, game::kJapanese, {R32(t + kTextAddress), t + kGlyphs});
    }
  }
  const u32 alpha = R32(t + kAlpha);
  if (R32(game::kDecided) == 0 && R8(t + kCloseRequest) == 0) {
    const u32 s = FloatAdd(alpha, R32(t + kFadeIn));
    W32(t + kAlpha, FloatBelow(s, kF128) ? s : kF128);
    return;
  }
  const u32 d = FloatSub(alpha, R32(kind.fade_out));
  if (FloatBelow(kF0, d)) {
    W32(t + kAlpha, d);
  } else {
    W32(t + kAlpha, kF0);
    W8(t + kFinished, 1);
  }
}

// Close: a0 = slot. Removes the object once its fade-out has finished.
void CloseText(Context& c, const TextKind& kind) {
  const u32 e = FindEntry(c, kind.close, kind.table, kTextEntries, kTextId);
  if (e == 0) return;
  const u32 t = R32(e);
  if (R8(t + kFinished) == 0) return;
  Frame frame(c, 16);
  Remove(c, kind.close + 8, R32(t + kTextId), e);
}

// One glyph of a text object: the page upload, the texture flush, the shadow and the glyph.
// page = the ResourcePack entry, grid = cells per row, width = the cell width in texels.
void DrawGlyph(Context& c, u32 entry, u32 t, u32 page, i32 cell, i32 grid, i32 width, bool narrow) {
  CallArgs(c, entry + 8, game::kPackEntry, {R32(game::kPackWord), page});
  CallArgs(c, entry + 16, game::kLinkPicture, {Lo(c, kV0) + 32, 0x2D40, 4, 20, 0, 0, 256, 256});
  CallArgs(c, entry + 24, game::kOpenSection, {63, 0, 1, 0});
  if (narrow) {
    W32(t + kX0, FloatSub(R32(t + kX0), kF3));
    W32(t + kX1, FloatSub(R32(t + kX1), kF3));
  }
  const u32 tu0 = static_cast<u32>(width * (cell % grid));
  const u32 tv0 = static_cast<u32>(24 * (cell / grid));
  W32(t + kTu0, tu0);
  W32(t + kTu1, tu0 + static_cast<u32>(width));
  W32(t + kTv1, tv0 + 24);
  W32(t + kTv0, tv0);
  CallFrom(c, entry + 32, game::kCallTag);
  for (u32 off : {kX0, kX1, kY0, kY1}) W32(t + off, FloatAdd(R32(t + off), kF1));
  SetSelectors(t + kSelectors, 0x42);
  W8(t + kFix, 0);
  CallArgs(c, entry + 40, game::kGlyphSprite, {t, 1, 0x2D40});
  for (u32 off : {kX0, kX1, kY0, kY1}) W32(t + off, FloatSub(R32(t + off), kF1));
  SetSelectors(t + kSelectors, 0x48);
  W8(t + kFix, 0);
  CallArgs(c, entry + 48, game::kGlyphSprite, {t, 1, 0x2D40});
  CallFrom(c, entry + 56, game::kCloseSection);
  if (narrow) {
    W32(t + kX0, FloatSub(R32(t + kX0), kF3));
    W32(t + kX1, FloatSub(R32(t + kX1), kF3));
  }
}

// The pen moved on one cell of advance.
void Advance(u32 t, u32 advance) {
  W32(t + kX0, R32(t + kX1));
  W32(t + kX1, FloatAdd(R32(t + kX0), advance));
}

}  // namespace

void F_001BBE50(lifted::Context& c) { CreateText(c, kAscii); }
void F_001BC048(lifted::Context& c) { UpdateText(c, kAscii); }

// ASCII draw routine: a0 = slot. One glyph per list entry, the entry 0xffff a blank.
void F_001BC140(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kAsciiDraw, game::kAsciiTable, kTextEntries, kTextId);
  if (e == 0) return;
  const u32 t = R32(e);
  Frame frame(c, 16);
  W32(t + kX0, R32(t + kStartX));
  W32(t + kX1, FloatAdd(R32(t + kX0), kF12));
  u32 item = t + kGlyphs;
  i32 index = RS32(item);
  while (index != -1) {
    lifted::LoopHead(c, game::kAsciiDraw);
    if (index != 0xFFFF) {
      const i32 cell = index % 100;
      DrawGlyph(c, game::kAsciiDraw, t, 13, cell, 21, 12, cell == 40 || cell == 72 || cell == 75);
    }
    item += 4;
    index = RS32(item);
    Advance(t, kF12);
  }
}

void F_001BC4D0(lifted::Context& c) { CloseText(c, kAscii); }
void F_001BC588(lifted::Context& c) { CreateText(c, kJis); }
void F_001BC780(lifted::Context& c) { UpdateText(c, kJis); }

// Shift-JIS draw routine: a0 = slot. Walks the text as the conversion does, one list entry per
// non-blank character.
void F_001BC878(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kJisDraw, game::kJisTable, kTextEntries, kTextId);
  if (e == 0) return;
  const u32 t = R32(e);
  Frame frame(c, 16);
  W32(t + kX0, R32(t + kStartX));
  W32(t + kX1, FloatAdd(R32(t + kX0), kF24));
  u32 p = R32(t + kTextAddress);
  u32 k = 0;
  while (R8(p) != 0) {
    lifted::LoopHead(c, game::kJisDraw);
    if (R8(p) == 0x20) {
      p += 1;
    } else {
      if (R8(p + 1) == 0) break;
      const i32 index = RS32(t + kGlyphs + 4 * k);
      DrawGlyph(c, game::kJisDraw, t, static_cast<u32>(9 + index / 100), index % 100, 10, 24, false);
      k += 1;
      p += 2;
    }
    Advance(t, kF24);
  }
}

void F_001BCB58(lifted::Context& c) { CloseText(c, kJis); }

// The glyph sprite packet: a0 = the MenuGlyphSprite, a1 = the DMA tag id, a2 = TBP0. Writes the
// 15 quadwords at the packet pointer and advances it by 240.
void F_001BCC10(lifted::Context& c) {
  const u32 s = Lo(c, kA0);
  const u32 p = R32(game::kPacketPointer);
  auto words = [](u32 a, u32 w0, u32 w1, u32 w2, u32 w3) {
    W32(a, w0);
    W32(a + 4, w1);
    W32(a + 8, w2);
    W32(a + 12, w3);
  };
  auto register_pair = [](u32 a, u64 value, u64 reg) {
    W64(a, value);
    W64(a + 8, reg);
  };
  const auto colour = [s](u32 off) { return static_cast<u32>(IntFromFloat(R32(s + off))) & 0xFF; };
  const auto gs_x = [s](u32 off) { return static_cast<u32>(IntFromFloat(R32(s + off))) * 16 + 0x6C00; };
  const auto gs_y = [s](u32 off) { return static_cast<u32>(IntFromFloat(R32(s + off))) * 8 + 0x7900; };
  const u32 r = colour(kRed), g = colour(kGreen), b = colour(kBlue), a = colour(kAlpha);
  words(p + 0, (Lo(c, kA1) << 28) | 14, 0, 0, 0);
  words(p + 16, 0, 0, 0x11000000, 0x5100000D);
  register_pair(p + 32, 0x1000000000000005ull, 0xE);
  register_pair(p + 48, 0x800790A621410000ull | c.gpr[kA2], 0x06);
  register_pair(p + 64, 0, 0x14);
  register_pair(p + 80, 5, 0x08);
  register_pair(p + 96, (u64{R8(s + kFix)} << 32) | R8(s + kSelectors), 0x42);
  register_pair(p + 112, 0, 0x49);
  register_pair(p + 128, 0x60AF400000008001ull, 0x413413);
  words(p + 144, R32(s + kTu0) * 16 + 8, R32(s + kTv0) * 16 + 8, 0, 0);
  words(p + 160, r, g, b, a);
  words(p + 176, gs_x(kX0), gs_y(kY0), 16, 0);
  words(p + 192, R32(s + kTu1) * 16, R32(s + kTv1) * 16, 0, 0);
  words(p + 208, r, g, b, a);
  words(p + 224, gs_x(kX1), gs_y(kY1), 16, 0);
  W32(game::kPacketPointer, p + 240);
}

// ASCII close request: a0 = id; v0 = 1 and v1 = the record when found, else v0 = 0.
void F_001BD020(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kCloseText, game::kAsciiTable, kTextEntries, kTextId);
  if (e == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 t = R32(e);
  W8(t + kCloseRequest, 1);
  Set(c, kV0, 1);
  Set(c, kV1, t);
}

// ASCII destroy: a0 = id; removes the object at once, clearing the words of slot a0.
void F_001BD090(lifted::Context& c) {
  const u32 e = FindEntry(c, game::kDestroyText, game::kAsciiTable, kTextEntries, kTextId);
  if (e == 0) return;
  Frame frame(c, 16);
  Remove(c, game::kDestroyText + 8, Lo(c, kA0), e);
}

// ---------------------------------------------------------------------------------------------
// Text to glyph-index conversions: a0 = text, a1 = list; v0 = entries before the end mark - 1,
// v1 = the end mark's address.
// ---------------------------------------------------------------------------------------------

namespace {

void EndList(Context& c, u32 list, u32 n) {
  W32(list + 4 * n, 0xFFFFFFFF);
  Set(c, kV0, n - 1);
  Set(c, kV1, list + 4 * n);
}

}  // namespace

// Japanese text (EUC-JP or Shift-JIS) to Japanese font cells.
void F_001BD128(lifted::Context& c) {
  const u32 text = Lo(c, kA0), list = Lo(c, kA1);
  u32 i = 0, n = 0;
  while (R8(text + i) != 0) {
    lifted::LoopHead(c, game::kJapanese);
    const u32 b0 = R8(text + i);
    u32 h = b0, l = R8(text + i + 1);
    if (b0 != 0x20 && l == 0) break;  // a lone byte before the end: no entry
    if (b0 >= 0x81 && b0 <= 0x98) {
      const u32 b1 = l;
      u32 code;
      if (b1 >= 0x40 && b1 <= 0x9E) {
        code = (512 * b0 + b1 + 0x9F61) & 0xFFFF;
        if (b1 >= 0x80) code -= 1;
      } else if (b1 >= 0x9F && b1 <= 0xFC) {
        code = (512 * b0 + b1 + 0xA002) & 0xFFFF;
      } else {
        lifted::UnknownCase(game::kJapanese, b0 << 8 | b1);
      }
      h = code >> 8;
      l = code & 0xFF;
      W8(Sp(c) - 16, h);
      W8(Sp(c) - 15, l);
    }
    if (h == 0x20) {
      i += 1;
      continue;
    }
    i32 cell = -1;
    if (h == 0xA3) {
      if (l >= 0xB0 && l <= 0xB9) cell = static_cast<i32>(l) - 66;
      else if (l >= 0xC1 && l <= 0xDA) cell = static_cast<i32>(l) - 143;
      else if (l >= 0xE1 && l <= 0xFA) cell = static_cast<i32>(l) - 145;
    } else if (h == 0xA6) {
      if (l >= 0xA1 && l <= 0xB8) cell = static_cast<i32>(l) - 31;
      else if (l >= 0xC1 && l <= 0xD8) cell = static_cast<i32>(l) - 33;
    } else if (h == 0xAD) {
      if (l >= 0xB5 && l <= 0xBE) cell = static_cast<i32>(l) - 61;
    } else if (h == 0xA1) {
      cell = static_cast<i32>(l) + 40;
    } else if (h == 0xA2) {
      cell = static_cast<i32>(l) + 140;
    }
    if (cell < 0) lifted::UnknownCase(game::kJapanese, h << 8 | l);
    W32(list + 4 * n, static_cast<u32>(cell));
    n += 1;
    i += 2;
  }
  EndList(c, list, n);
}

// Zero-terminated ASCII, every byte outside 0x21..0x7e a blank (0xffff).
void F_001BD3B0(lifted::Context& c) {
  const u32 text = Lo(c, kA0), list = Lo(c, kA1);
  u32 n = 0;
  for (u32 b = R8(text); b != 0; b = R8(text + n)) {
    lifted::LoopHead(c, 0x001BD3B0);
    W32(list + 4 * n, b >= 0x21 && b <= 0x7E ? b - 33 : 0xFFFF);
    n += 1;
  }
  EndList(c, list, n);
}

// Counted ASCII: exactly a2 - 1 bytes, 0x00 and 0x20 blanks (0xffff), other bytes outside
// 0x21..0x7e cell 0.
void F_001BD408(lifted::Context& c) {
  const u32 text = Lo(c, kA0), list = Lo(c, kA1), count = Lo(c, kA2);
  if (count == 0) lifted::UnknownCase(game::kCountedAscii, 0);
  for (u32 i = 0; i != count - 1; ++i) {
    lifted::LoopHead(c, game::kCountedAscii);
    const u32 b = R8(text + i);
    W32(list + 4 * i, (b & 0xDF) == 0 ? 0xFFFF : b >= 0x21 && b <= 0x7E ? b - 33 : 0);
  }
  EndList(c, list, count - 1);
}

// Zero-terminated ASCII with layout codes: blank 0xfffe, backslash 0xffff, an unconvertible
// byte -1 and the end.
void F_001BD488(lifted::Context& c) {
  const u32 text = Lo(c, kA0), list = Lo(c, kA1);
  u32 n = 0;
  if (R8(text) != 0) {
    for (;;) {
      lifted::LoopHead(c, game::kByteGlyphs);
      const u32 b = R8(text + n);
      const u32 code = b == 0x20 ? 0xFFFE : b == 0x5C ? 0xFFFF : b >= 0x21 && b <= 0x7E ? b - 33 : 0xFFFFFFFF;
      W32(list + 4 * n, code);
      n += 1;
      if (code == 0xFFFFFFFF || R8(text + n) == 0) break;
    }
  }
  EndList(c, list, n);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001BB5A8, F_001BB5A8, nullptr, 384},
    {0x001BB728, F_001BB728, nullptr, 104},
    {0x001BB790, F_001BB790, nullptr, 528},
    {0x001BB9A0, F_001BB9A0, nullptr, 312},
    {0x001BBAD8, F_001BBAD8, nullptr, 192},
    {0x001BBB98, F_001BBB98, nullptr, 184},
    {0x001BBC50, F_001BBC50, nullptr, 128},
    {0x001BBCD0, F_001BBCD0, nullptr, 112},
    {0x001BBD40, F_001BBD40, nullptr, 112},
    {0x001BBDB0, F_001BBDB0, nullptr, 80},
    {0x001BBE00, F_001BBE00, nullptr, 80},
    {0x001BBE50, F_001BBE50, nullptr, 504},
    {0x001BC048, F_001BC048, nullptr, 248},
    {0x001BC140, F_001BC140, nullptr, 912},
    {0x001BC4D0, F_001BC4D0, nullptr, 184},
    {0x001BC588, F_001BC588, nullptr, 504},
    {0x001BC780, F_001BC780, nullptr, 248},
    {0x001BC878, F_001BC878, nullptr, 736},
    {0x001BCB58, F_001BCB58, nullptr, 184},
    {0x001BCC10, F_001BCC10, nullptr, 1040},
    {0x001BD020, F_001BD020, nullptr, 112},
    {0x001BD090, F_001BD090, nullptr, 152},
    {0x001BD128, F_001BD128, nullptr, 648},
    {0x001BD3B0, F_001BD3B0, nullptr, 88},
    {0x001BD408, F_001BD408, nullptr, 128},
    {0x001BD488, F_001BD488, nullptr, 152},
};
// clang-format on
