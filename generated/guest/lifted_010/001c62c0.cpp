// The menu text field and the machine setup screen's side panels (guest 0x1c62c0-0x1c9b1f): here
// the text field's update, draw and close (its 736-byte `MenuTextField` record at the address in the
// word 0x4414d8, read again at each access), the short text page
// panel (pointer word 0x4414dc, slot 55), the long text page panel (0x4414e0, slot 53, or the
// slot list screen 6 names), the parameter list panel (0x4414e4, slot 56) and the second
// parameter list panel's setup-screen create and update (0x4414e8, slot 54), setup panel objects
// with a 112-byte `SetupPanelRecord` each; and the two object-type descriptor lookups. The routines ignore the slot
// index in a0 and read the pointer word again before each record access.
//
// How it is written:
//  - The text field's update's copy of the 72 glyph words charges one unit at its entry for each
//    word.
//  - The text field's draw's layer pass is one stretch of code for both layers: its calls have
//    one site each (in calling order after the section opener: the pack entry, the picture
//    transfer, the TEXFLUSH section, the packet call, the shadow and the glyph sprite, the
//    packet's end); each word of a glyph list charges one unit at the draw's entry.
//  - The parameter line routine leaves what its callers may see as the guest code does: v1 the
//    record, f0 the new y, f1 16.0 and at 0x41800000.
//  - A create whose fixed slot is taken (the slot allocator answers -1) returns at once, with no
//    allocation and no store: the panel is not made, and nothing below the slot arrays is
//    written.
//  - The close request `F_001C7C60` does nothing while there is no long text page panel (its
//    pointer word is 0), instead of writing into guest memory at 105.
//  - The list-screen long page update's fade-out is a loop over the two alphas: one unit at its
//    entry for each.
//  - The text page draws charge one unit at the draw's entry for every line.
//  - The parameter list panel's update copies the 14 pairs of `PartParamRecordPairs` a quadword
//    at a time in ascending order, charging one unit at its entry for each pair.
//  - The parameter list draw is in the per-instruction form: its stretches start at its entry,
//    at the fourteen case entries of `ParamListCaseTable` and at its last instruction 0x1c9630.
//    The first stretch (the section opening and the layer tests) is charged on arrival and one
//    unit at the entry for the second layer; each case stretch is charged on arrival and one unit
//    at its start for every further line. A table word inside the first stretch runs the draw
//    again from its start; 0x1c9630 releases the frame and goes on at 0x1c9634 through the
//    dispatcher; a word outside the routine is a tail call. Its calls stand at entry + 8 (the
//    opening), then for each line list in part slot order its formatter's call and the line
//    routine's call (slots 0 to 11), or its formatter's, the text width's and the string drawer's
//    calls (slots 12 and 13), then the closing.
//  - The text page draws' two page loops (one for the current page, one for the next) are two
//    call sites of the string drawer, in calling order after the section opener (and, in the
//    short page's draw, the packet call).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- routines ----

// ---- globals ----

constexpr u32 kShortPageSize = 200, kLineSize = 32;
constexpr u32 kLongPageSize = 656;

// ---- SetupPanelRecord ----

constexpr u32 kPanelSize = 112;
constexpr u32 kX = 0, kY = 4, kB8 = 8, kRed = 16, kGreen = 20, kBlue = 24, kAlpha = 28, kBlend = 32,
              kB36 = 36, kB40 = 40, kText = 44, kFlag48 = 48, kB49 = 49;
constexpr u32 kSlot = 68, kShown = 76, kIncoming = 80, kShownPart = 84, kIncomingPart = 88, kFirstY = 92,
              kShownAlpha = 96, kIncomingAlpha = 100, kChange = 104, kCloseRequest = 105, kDone = 106, kFading = 107;

// ---- MenuTextField ----

constexpr u32 kFieldIncoming = 116, kFieldShown = 404, kFieldPosition = 692, kFieldCount = 696,
              kFieldText = 700, kFieldShownAlpha = 712, kFieldIncomingAlpha = 716, kFieldIndex = 720,
              kFieldReload = 722, kFieldShownFlag = 723, kFieldIncomingFlag = 724, kFieldClose = 725,
              kFieldFading = 728, kFieldSlot = 108;
constexpr u32 kSpriteX0 = 0, kSpriteY0 = 4, kSpriteX1 = 16, kSpriteY1 = 20, kSpriteAlpha = 44, kSpriteBlend = 48,
              kSpriteFix = 52, kSpriteU0 = 56, kSpriteV0 = 60, kSpriteU1 = 64, kSpriteV1 = 68, kFieldX = 96,
              kFieldY = 100;

// ---- float immediates ----

constexpr u32 kF3 = 0x40400000, kF12 = 0x41400000;
constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF16 = 0x41800000, kF48 = 0x42400000, kF60 = 0x42700000,
              kF128 = 0x43000000, kF210 = 0x43520000, kF280 = 0x438C0000, kF328 = 0x43A40000;

// a + step stored at `at` when below 128.0, else 128.0.
void FadeUp(u32 at, u32 step) {
  const u32 u = FloatAdd(R32(at), step);
  W32(at, FloatBelow(u, kF128) ? u : kF128);
}

// The page number of the selected part slot: -1 for an empty slot, else word +84 of the part
// data block whose address is in `block_word`.
u32 SelectedPage(u32 block_word) {
  const i32 s = RS32(game::kPartSlot);
  const u32 e = R32(game::kPartListA + 4 * static_cast<u32>(s));
  if (e == 0xFFFFFFFF) return 0xFFFFFFFF;
  return R32(R32(block_word) + 84);
}

u32 ShortPanel() { return R32(game::kShortPanel); }
u32 ListPanel() { return R32(game::kListPanel); }

// One pair of `PartParamRecordPairs` at `pair` with records of `size` bytes: element 1 copied
// over element 0, a quadword at a time in ascending order; the next pair's address.
u32 CopyPair(lifted::Context& c, u32 pair, u32 size) {
  lifted::LoopHead(c, game::kListUpdate1C7DF0);
  for (u32 o = 0; o < size; o += 16) StoreQuad(pair + o, LoadQuad(pair + size + o));
  return pair + 2 * size;
}

// Takes a setup panel's fixed slot and installs its three routines (update, draw, close); false,
// with nothing written, when the slot is taken.
bool InstallPanel(lifted::Context& c, u32 site, u32 slot_number, u32 update, u32 draw, u32 close, u32* slot) {
  CallArgs(c, site, game::kSlotAllocate, {slot_number});
  *slot = Lo(c, kV0);
  if (*slot == 0xFFFFFFFF) return false;
  W32(game::kUpdateWords + 4 * *slot, update);
  W32(game::kDrawWords + 4 * *slot, draw);
  W32(game::kCloseWords + 4 * *slot, close);
  return true;
}

// The has-records flag of the selected part slot: -1 when it is empty, else 1.
u32 SelectedFlag(u32 part_slot) {
  return R32(game::kPartListA + 4 * part_slot) == 0xFFFFFFFF ? 0xFFFFFFFF : 1;
}

// The pad test every setup panel shares: a direction held (0xf0), no new triangle press
// (0x10000000) and no dialog open.
bool DirectionMove() {
  const u64 pad = R64(game::kMenuPadWord);
  return (pad & 0xF0) != 0 && (pad & 0x10000000) == 0 && RS8(game::kDialog) == 0;
}

// One page of a text page panel whose record is in `pointer_word`: skipped when the layer's alpha
// (+alpha) is 0.0 or its page (+page) is -1; else the alpha and the first-line y taken into the
// text block and `lines` lines of the page drawn from `pages` (`page_size` bytes a page, 32 a
// line) through the string drawer's call site `site`, 16.0 lower each. One unit a line at `head`.
void DrawPage(lifted::Context& c, u32 pointer_word, u32 alpha, u32 page, u32 pages, u32 page_size, u32 lines,
              u32 site, u32 head) {
  const u32 r = R32(pointer_word);
  if (IsZero(R32(r + alpha)) || R32(r + page) == 0xFFFFFFFF) return;
  W32(r + kAlpha, R32(r + alpha));
  W32(r + kY, R32(r + kFirstY));
  for (u32 i = 0; i < lines; ++i) {
    lifted::LoopHead(c, head);
    const u32 p = R32(pointer_word);
    W32(p + kText, pages + page_size * R32(p + page) + kLineSize * i);
    CallArgs(c, site, game::kDrawText, {p});
    const u32 q = R32(pointer_word);
    W32(q + kY, FloatAdd(R32(q + kY), kF16));
  }
}

// The close every setup panel shares: once the done byte is set, the slot's three routine words
// cleared (update, draw, close), the record freed and the pointer word cleared.
void ClosePanel(lifted::Context& c, u32 pointer_word, u32 free_site) {
  const u32 r = R32(pointer_word);
  if (R8(r + kDone) == 0) return;
  Frame frame(c, 16);
  const u32 slot = R32(R32(pointer_word) + kSlot);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, free_site, game::kHeapFree, {R32(pointer_word)});
  W32(pointer_word, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The menu text field.
// ---------------------------------------------------------------------------------------------

u32 Field() { return R32(game::kCaptionPtr); }

// Update: a0 = slot (not read). The list move, a pending reload (while the screen state byte is
// 100) and the fades.
void F_001C62C0(lifted::Context& c) {
  Frame frame(c, 16);
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x5000000000ull) != 0 && (pad & 0x20000000) == 0 && RS8(game::kDialog) == 0) {
    if ((pad & 0x4000000000ull) != 0) {
      const i32 position = RS32(Field() + kFieldPosition) + 1;
      W32(Field() + kFieldPosition, static_cast<u32>(position));
      const i32 count = RS32(Field() + kFieldCount);
      if (position < count) {
        W8(Field() + kFieldReload, 1);
      } else {
        W32(Field() + kFieldPosition, static_cast<u32>(count - 1));
      }
    } else {
      const i32 position = RS32(Field() + kFieldPosition) - 1;
      W32(Field() + kFieldPosition, static_cast<u32>(position));
      if (position < 0) {
        W32(Field() + kFieldPosition, 0);
      } else {
        W8(Field() + kFieldReload, 1);
      }
    }
  }
  if (R8(Field() + kFieldReload) != 0 && RS8(game::kLoadState) == 100) {
    W8(Field() + kFieldReload, 0);
    W8(Field() + kFieldFading, 1);
    const i32 index = RS16(Field() + kFieldIndex);
    const u32 text = R32(game::kEntryTable + 4 * static_cast<u32>(index)) + 41;
    W32(Field() + kFieldText, text);
    CallArgs(c, 0x001C62C8, game::kCountedAscii, {text, Field() + kFieldIncoming, 72});
    W8(Field() + kFieldIncomingFlag, 1);
  }
  if (R32(game::kDecided) != 0) {
    const u32 step = R32(game::kFieldLeaveStep);
    FadeWordDown(Field() + kFieldShownAlpha, step);
    FadeWordDown(Field() + kFieldIncomingAlpha, step);
    if (IntFromFloat(R32(Field() + kFieldShownAlpha)) == 0 && IntFromFloat(R32(Field() + kFieldIncomingAlpha)) == 0) {
      W8(Field() + kFieldClose, 1);
    }
  } else if (R8(Field() + kFieldFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(Field() + kFieldShownAlpha, R32(game::kFieldOutStep));
    FadeUp(Field() + kFieldIncomingAlpha, R32(game::kFieldInStep));
    if (IntFromFloat(R32(Field() + kFieldShownAlpha)) == 0 &&
        FloatEqual(R32(Field() + kFieldIncomingAlpha), kF128)) {
      W8(Field() + kFieldFading, 0);
      W32(Field() + kFieldShownAlpha, kF128);
      W32(Field() + kFieldIncomingAlpha, kF0);
      for (u32 k = 0; k < 72; ++k) {
        lifted::LoopHead(c, game::kFieldUpdate);
        W32(Field() + kFieldShown + 4 * k, R32(Field() + kFieldIncoming + 4 * k));
      }
      W8(Field() + kFieldShownFlag, R8(Field() + kFieldIncomingFlag));
    }
  }
}

// The narrow glyphs' shift of the pen: 3.0 for I, i and l (40, 72, 75), 1.0 for f and t (69,
// 83), none for the others.
void ShiftNarrow(u32 r, i32 g) {
  u32 by = 0;
  if (g == 40 || g == 72 || g == 75) by = kF3;
  if (g == 69 || g == 83) by = kF1;
  if (by == 0) return;
  W32(r + kSpriteX0, FloatSub(R32(r + kSpriteX0), by));
  W32(r + kSpriteX1, FloatSub(R32(r + kSpriteX1), by));
}

// The four edges of the sprite block moved by `by` (FloatAdd or FloatSub).
void MoveSprite(u32 r, u32 (*op)(u32, u32), u32 by) {
  for (u32 at : {kSpriteX0, kSpriteX1, kSpriteY0, kSpriteY1}) W32(r + at, op(R32(r + at), by));
}

// One layer of the text field: the glyph list at r + list drawn at the alpha at r + alpha, every
// glyph as its shadow and itself, each with the font picture sent again before it.
void DrawFieldLayer(lifted::Context& c, u32 r, u32 list, u32 alpha) {
  const u32 x = R32(r + kFieldX), y = R32(r + kFieldY);
  W32(r + kSpriteY0, y);
  W32(r + kSpriteX0, x);
  W32(r + kSpriteX1, FloatAdd(x, kF12));
  W32(r + kSpriteY1, FloatAdd(FloatAdd(y, kF12), kF12));
  W32(r + kSpriteAlpha, R32(r + alpha));
  for (u32 i = 0;; ++i) {
    const u32 w = R32(r + list + 4 * i);
    if (w == 0xFFFFFFFF) return;
    lifted::LoopHead(c, game::kFieldDraw);
    if (w != 0xFFFF) {
      CallArgs(c, 0x001C6598, game::kPackEntry, {R32(game::kPackWord), 13});
      CallArgs(c, 0x001C65A0, game::kLinkPicture, {Lo(c, kV0) + 32, 0x2D40, 4, 20, 0, 0, 256, 256});
      CallArgs(c, 0x001C65A8, game::kOpenSection, {0x3F, 0, 1, 0});
      const i32 g = static_cast<i32>(w) % 100;
      ShiftNarrow(r, g);
      W32(r + kSpriteU0, static_cast<u32>(12 * (g % 21)));
      W32(r + kSpriteV1, static_cast<u32>(24 * (g / 21) + 24));
      W32(r + kSpriteU1, static_cast<u32>(12 * (g % 21) + 12));
      W32(r + kSpriteV0, static_cast<u32>(24 * (g / 21)));
      CallFrom(c, 0x001C65B0, game::kCallTag);
      MoveSprite(r, FloatAdd, kF1);
      W64(r + kSpriteBlend, (R64(r + kSpriteBlend) & ~u64{0xFF}) | 0x42);
      W8(r + kSpriteFix, 0);
      CallArgs(c, 0x001C65B8, game::kGlyphSprite, {r, 1, 0x2D40});
      MoveSprite(r, FloatSub, kF1);
      W64(r + kSpriteBlend, (R64(r + kSpriteBlend) & ~u64{0xFF}) | 0x48);
      W8(r + kSpriteFix, 0);
      CallArgs(c, 0x001C65C0, game::kGlyphSprite, {r, 1, 0x2D40});
      CallFrom(c, 0x001C65C8, game::kCloseSection);
      ShiftNarrow(r, g);
    }
    W32(r + kSpriteX0, FloatAdd(R32(r + kSpriteX0), kF12));
    W32(r + kSpriteX1, FloatAdd(R32(r + kSpriteX1), kF12));
  }
}

// Draw: a0 = slot (not read). The shown layer, then the incoming layer over it.
void F_001C6588(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x001C6590, game::kOpenSection, {0x47, 0x30000, 1, 0});
  const u32 r = Field();
  if (!IsZero(R32(r + kFieldShownAlpha)) && RS8(r + kFieldShownFlag) == 1) {
    DrawFieldLayer(c, r, kFieldShown, kFieldShownAlpha);
  }
  if (!IsZero(R32(r + kFieldIncomingAlpha)) && RS8(r + kFieldIncomingFlag) == 1) {
    DrawFieldLayer(c, r, kFieldIncoming, kFieldIncomingAlpha);
  }
}

// Close: a0 = slot (not read). Removes the field once its close request is set.
void F_001C6D60(lifted::Context& c) {
  if (R8(Field() + kFieldClose) == 0) return;
  Frame frame(c, 16);
  const u32 slot = R32(Field() + kFieldSlot);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  CallArgs(c, 0x001C6D68, game::kHeapFree, {Field()});
  W32(game::kCaptionPtr, 0);
}

// ---------------------------------------------------------------------------------------------
// The short text page panel.
// ---------------------------------------------------------------------------------------------

// Create: takes slot 55, installs the panel's routines and fills a new record.
void F_001C6DC8(lifted::Context& c) {
  Frame frame(c, 16);
  u32 slot = 0;
  if (!InstallPanel(c, 0x001C6DD0, 55, game::kShortUpdate, game::kShortDraw, game::kShortClose, &slot)) return;
  CallArgs(c, 0x001C6DD8, game::kAllocate, {kPanelSize, 0});
  W32(game::kShortPanel, Lo(c, kV0));
  const u32 r = R32(game::kShortPanel);
  W8(r + kChange, 0);
  W32(r + kSlot, slot);
  W8(r + kDone, 0);
  W8(r + kFading, 1);
  W8(r + kB49, 1);
  W32(r + kShownAlpha, kF0);
  W32(r + kIncomingAlpha, kF0);
  const u64 blend = R64(r + kBlend);
  W32(r + kX, kF48);
  W32(r + kFirstY, kF280);
  W32(r + kB8, kF1);
  W32(r + kRed, kF210);
  W8(r + kFlag48, 0);
  W32(r + kY, kF280);
  W64(r + kBlend, (blend & ~u64{0xFF}) | 0x48);
  W32(r + kBlue, kF210);
  W32(r + kGreen, kF210);
  W8(r + kB36, 0);
  W32(r + kAlpha, kF0);
  W32(r + kB40, kF0);
}

// Update: a0 = slot (not read). The start step, the pad, a pending change and the fades.
void F_001C6F08(lifted::Context& c) {
  if (RS8(game::kLoadState) == 10 && R32(game::kReadDone) != 0) {
    W8(game::kLoadState, 15);
    const u32 page = SelectedPage(game::kCurrentBlock);
    W32(ShortPanel() + kShown, page);
    W32(ShortPanel() + kIncoming, page);
  }
  if (DirectionMove()) W8(ShortPanel() + kChange, 1);
  if (R8(ShortPanel() + kChange) != 0 && RS8(game::kPartDataState) == 1) {
    W8(ShortPanel() + kChange, 0);
    W8(ShortPanel() + kFading, 1);
    W32(ShortPanel() + kIncoming, SelectedPage(game::kNewBlock));
  }
  if (R32(game::kDecided) != 0) {
    const u32 step = R32(game::kShortLeaveStep);
    FadeWordDown(ShortPanel() + kShownAlpha, step);
    FadeWordDown(ShortPanel() + kIncomingAlpha, step);
    const u32 r = ShortPanel();
    if (IsZero(R32(r + kShownAlpha)) && IsZero(R32(r + kIncomingAlpha))) W8(r + kDone, 1);
  } else if (R8(ShortPanel() + kFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(ShortPanel() + kShownAlpha, R32(game::kShortOutStep));
    FadeUp(ShortPanel() + kIncomingAlpha, R32(game::kShortInStep));
    const u32 r = ShortPanel();
    if (IsZero(R32(r + kShownAlpha)) && FloatEqual(R32(r + kIncomingAlpha), kF128)) {
      W8(r + kFading, 0);
      const u32 v = R32(r + kIncoming);
      W32(r + kIncomingAlpha, kF0);
      W32(r + kShown, v);
      W32(r + kShownAlpha, kF128);
    }
  }
}

// Draw: a0 = slot (not read). Both pages, six lines each, into one packet.
void F_001C7180(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x001C7188, game::kOpenSection, {0x47, 0x30000, 1, 0});
  CallFrom(c, 0x001C7190, game::kCallTag);
  DrawPage(c, game::kShortPanel, kShownAlpha, kShown, game::kMenuTexts, kShortPageSize, 6, 0x001C7198,
           game::kShortDraw);
  DrawPage(c, game::kShortPanel, kIncomingAlpha, kIncoming, game::kMenuTexts, kShortPageSize, 6, 0x001C71A0,
           game::kShortDraw);
  CallFrom(c, 0x001C71A8, game::kCloseSection);
}

// Close: a0 = slot (not read). Frees a panel marked done.
void F_001C72E0(lifted::Context& c) { ClosePanel(c, game::kShortPanel, 0x001C72E8); }

// ---------------------------------------------------------------------------------------------
// The long text page panel (the setup screen's version; the draw, close and close request are
// shared with the list screen's).
// ---------------------------------------------------------------------------------------------

// Create: takes slot 53, installs the panel's routines and fills a new record.
void F_001C7348(lifted::Context& c) {
  Frame frame(c, 16);
  u32 slot = 0;
  if (!InstallPanel(c, 0x001C7350, 53, game::kLongUpdate, game::kLongDraw, game::kLongClose, &slot)) return;
  CallArgs(c, 0x001C7358, game::kAllocate, {kPanelSize, 0});
  W32(game::kLongPanel, Lo(c, kV0));
  const u32 r = R32(game::kLongPanel);
  W32(r + kX, kF328);
  W32(r + kY, kF60);
  W32(r + kB8, kF1);
  W32(r + kRed, kF210);
  W32(r + kGreen, kF210);
  W32(r + kBlue, kF210);
  W32(r + kAlpha, 0);
  W64(r + kBlend, (R64(r + kBlend) & ~u64{0xFF}) | 0x48);
  W8(r + kB36, 0);
  W32(r + kB40, 0);
  W8(r + kFlag48, 0);
  W8(r + kB49, 1);
  W32(r + kSlot, slot);
  W32(r + kFirstY, kF60);
  W32(r + kShownAlpha, 0);
  W32(r + kIncomingAlpha, 0);
  W8(r + kChange, 2);
  W8(r + kCloseRequest, 0);
  W8(r + kDone, 0);
  W8(r + kFading, 1);
}

// Update: a0 = slot (not read). Triangle and the direction buttons, a pending reload and the
// fades.
void F_001C7490(lifted::Context& c) {
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x30000000) == 0x10000000 && RS8(game::kDialog) == 0) {
    const u32 r = R32(game::kLongPanel);
    W8(r + kCloseRequest, R8(r + kCloseRequest) == 0 ? 1 : 2);
  } else if ((pad & 0xF0) != 0 && RS8(game::kDialog) == 0) {
    W8(R32(game::kLongPanel) + kChange, 1);
  }
  const u32 request = R8(R32(game::kLongPanel) + kChange);
  if (request == 2 || (request != 0 && RS8(game::kPartDataState) == 1)) {
    const u32 r = R32(game::kLongPanel);
    W8(r + kChange, 0);
    W8(r + kFading, 1);
    const i32 s = RS32(game::kPartSlot);
    const u32 e = R32(game::kPartListA + 4 * static_cast<u32>(s));
    W32(r + kIncoming, e == 0xFFFFFFFF ? 0xFFFFFFFF : R32(R32(game::kNewBlock) + 88));
  }
  if (R32(game::kDecided) != 0 || R8(R32(game::kLongPanel) + kCloseRequest) == 2) {
    const u32 step = R32(game::kLongLeaveStep);
    FadeWordDown(R32(game::kLongPanel) + kShownAlpha, step);
    FadeWordDown(R32(game::kLongPanel) + kIncomingAlpha, step);
    const u32 r = R32(game::kLongPanel);
    if (IsZero(R32(r + kShownAlpha)) && IsZero(R32(r + kIncomingAlpha))) W8(r + kDone, 1);
  } else if (R8(R32(game::kLongPanel) + kFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(R32(game::kLongPanel) + kShownAlpha, R32(game::kLongOutStep));
    FadeUp(R32(game::kLongPanel) + kIncomingAlpha, R32(game::kLongInStep));
    const u32 r = R32(game::kLongPanel);
    if (IsZero(R32(r + kShownAlpha)) && FloatEqual(R32(r + kIncomingAlpha), kF128)) {
      W8(r + kFading, 0);
      W32(r + kIncomingAlpha, 0);
      W32(r + kShown, R32(r + kIncoming));
      W32(r + kShownAlpha, kF128);
    }
  }
}

// Draw: a0 = slot (not read). Both pages, twenty lines each, into the packet the section calls.
void F_001C7A90(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 r = R32(game::kLongPanel);
  W32(r + kY, R32(r + kFirstY));
  CallArgs(c, 0x001C7A98, game::kOpenSection, {0x47, 0x30000, 5, 1});
  DrawPage(c, game::kLongPanel, kShownAlpha, kShown, game::kLongTextPages, kLongPageSize, 20, 0x001C7AA0,
           game::kLongDraw);
  DrawPage(c, game::kLongPanel, kIncomingAlpha, kIncoming, game::kLongTextPages, kLongPageSize, 20, 0x001C7AA8,
           game::kLongDraw);
  CallFrom(c, 0x001C7AB0, game::kCloseSection);
}

// Close: a0 = slot (not read). Frees a panel marked closed.
void F_001C7BF8(lifted::Context& c) { ClosePanel(c, game::kLongPanel, 0x001C7C00); }

// Close request: the panel fades out and closes.
void F_001C7C60(lifted::Context& c) {
  const u32 r = R32(game::kLongPanel);
  if (r != 0) W8(r + kCloseRequest, 2);
}

// ---------------------------------------------------------------------------------------------
// The long text page panel on list screen 6.
// ---------------------------------------------------------------------------------------------

// Create: a0 = the object slot to take; installs the list screen's update with the shared draw
// and close, and fills a new record with the displayed entry's page.
void F_001C76F8(lifted::Context& c) {
  const u32 wanted = Lo(c, kA0);
  Frame frame(c, 16);
  u32 slot = 0;
  if (!InstallPanel(c, 0x001C7700, wanted, game::kListLongUpdate, game::kLongDraw, game::kLongClose, &slot)) return;
  CallArgs(c, 0x001C7708, game::kAllocate, {kPanelSize, 0});
  W32(game::kLongPanel, Lo(c, kV0));
  W8(R32(game::kLongPanel) + kChange, 0);
  W32(R32(game::kLongPanel) + kSlot, slot);
  W8(R32(game::kLongPanel) + kCloseRequest, 0);
  W8(R32(game::kLongPanel) + kDone, 0);
  W8(R32(game::kLongPanel) + kFading, 1);
  W8(R32(game::kLongPanel) + kB49, 1);
  W32(R32(game::kLongPanel) + kShownAlpha, 0);
  W32(R32(game::kLongPanel) + kIncomingAlpha, 0);
  W8(R32(game::kLongPanel) + kFlag48, 0);
  const u32 r = R32(game::kLongPanel);
  const u64 blend = R64(r + kBlend);
  W32(r + kX, kF328);
  W32(r + kFirstY, kF60);
  W32(r + kB8, kF1);
  W32(r + kRed, kF210);
  W32(r + kY, kF60);
  W64(r + kBlend, (blend & ~u64{0xFF}) | 0x48);
  W32(r + kBlue, kF210);
  const u32 e = R32(game::kIncomingFileWord);
  W8(r + kB36, 0);
  const u32 v = R32(e + 88);
  W32(r + kGreen, kF210);
  W32(r + kAlpha, 0);
  W32(r + kShown, v);
  W32(r + kB40, 0);
  W32(r + kIncoming, v);
}

// Update: a0 = slot (not read). Triangle, up and down held, a pending reload (while the screen
// state byte is 100) and the fades.
void F_001C7858(lifted::Context& c) {
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x30000000) == 0x10000000 && RS8(game::kDialog) == 0) {
    const u32 r = R32(game::kLongPanel);
    W8(r + kCloseRequest, R8(r + kCloseRequest) != 0 ? 2 : 1);
  } else if ((pad & 0x5000000000ull) != 0 && RS8(game::kDialog) == 0) {
    W8(R32(game::kLongPanel) + kChange, 1);
  }
  if (R8(R32(game::kLongPanel) + kChange) != 0 && RS8(game::kLoadState) == 100) {
    W8(R32(game::kLongPanel) + kChange, 0);
    W8(R32(game::kLongPanel) + kFading, 1);
    W32(R32(game::kLongPanel) + kIncoming, R32(R32(game::kIncomingFileWord) + 88));
  }
  if (R32(game::kDecided) != 0 || RS8(R32(game::kLongPanel) + kCloseRequest) == 2) {
    const u32 step = R32(game::kListLongLeaveStep);
    for (u32 alpha : {kShownAlpha, kIncomingAlpha}) {
      lifted::LoopHead(c, game::kListLongUpdate);
      FadeWordDown(R32(game::kLongPanel) + alpha, step);
    }
    const u32 r = R32(game::kLongPanel);
    if (IsZero(R32(r + kShownAlpha)) && IsZero(R32(r + kIncomingAlpha))) W8(r + kDone, 1);
  } else if (R8(R32(game::kLongPanel) + kFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(R32(game::kLongPanel) + kShownAlpha, R32(game::kListLongOutStep));
    FadeUp(R32(game::kLongPanel) + kIncomingAlpha, R32(game::kListLongInStep));
    const u32 r = R32(game::kLongPanel);
    if (IsZero(R32(r + kShownAlpha)) && FloatEqual(R32(r + kIncomingAlpha), kF128)) {
      W8(r + kFading, 0);
      W32(r + kIncomingAlpha, 0);
      W32(r + kShown, R32(r + kIncoming));
      W32(r + kShownAlpha, kF128);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The parameter list panel.
// ---------------------------------------------------------------------------------------------

// Create: takes slot 56, installs the panel's routines and fills a new record.
void F_001C7C70(lifted::Context& c) {
  Frame frame(c, 16);
  u32 slot = 0;
  if (!InstallPanel(c, 0x001C7C78, 56, game::kListUpdate1C7DF0, game::kListDraw, game::kListClose, &slot)) return;
  CallArgs(c, 0x001C7C80, game::kAllocate, {kPanelSize, 0});
  W32(game::kListPanel, Lo(c, kV0));
  const u32 r = R32(game::kListPanel);
  W32(r + kX, 0);
  W32(r + kY, kF280);
  W32(r + kB8, kF1);
  W32(r + kRed, kF210);
  W32(r + kGreen, kF210);
  W32(r + kBlue, kF210);
  W32(r + kAlpha, 0);
  W64(r + kBlend, (R64(r + kBlend) & ~u64{0xFF}) | 0x48);
  W8(r + kB36, 0);
  W32(r + kB40, 0);
  W8(r + kFlag48, 0);
  W8(r + kB49, 1);
  W32(r + kSlot, slot);
  const u32 flag = SelectedFlag(R32(game::kPartSlot));
  W32(r + kShown, flag);
  W32(r + kIncoming, flag);
  W32(r + kShownPart, 0);
  W32(r + kIncomingPart, 0);
  W32(r + kFirstY, kF280);
  W32(r + kShownAlpha, kF0);
  W32(r + kIncomingAlpha, kF0);
  W8(r + kChange, 0);
  W8(r + kChange + 1, 0);
  W8(r + kDone, 0);
  W8(r + kFading, 1);
}

// Update: a0 = slot (not read). The pad, a pending change and the fades; at the end of a
// cross-fade the incoming parameter records are copied over the displayed ones.
void F_001C7DF0(lifted::Context& c) {
  if (DirectionMove()) W8(ListPanel() + kChange, 1);
  if (R8(ListPanel() + kChange) != 0 && RS8(game::kPartDataState) == 1) {
    const u32 r = ListPanel();
    W8(r + kChange, 0);
    W8(r + kFading, 1);
    W32(r + kIncomingPart, R32(game::kPartSlot));
    W32(r + kIncoming, SelectedFlag(R32(r + kIncomingPart)));
  }
  if (R32(game::kDecided) != 0) {
    const u32 step = R32(game::kListLeaveStep);
    FadeWordDown(ListPanel() + kShownAlpha, step);
    FadeWordDown(ListPanel() + kIncomingAlpha, step);
    const u32 r = ListPanel();
    if (IsZero(R32(r + kShownAlpha)) && IsZero(R32(r + kIncomingAlpha))) W8(r + kDone, 1);
  } else if (R8(ListPanel() + kFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(ListPanel() + kShownAlpha, R32(game::kListOutStep));
    FadeUp(ListPanel() + kIncomingAlpha, R32(game::kListInStep));
    const u32 r = ListPanel();
    if (IsZero(R32(r + kShownAlpha)) && FloatEqual(R32(r + kIncomingAlpha), kF128)) {
      W8(r + kFading, 0);
      W32(r + kShownPart, R32(r + kIncomingPart));
      W32(r + kShown, R32(r + kIncoming));
      W32(game::kMountRecord, 0);
      if (R32(game::kPartListA + 4 * R32(game::kPartSlot)) != 0xFFFFFFFF) {
        u32 pair = CopyPair(c, game::kPairs, 160);  // slot 0
        pair = CopyPair(c, pair, 176);
        pair = CopyPair(c, pair, 192);
        pair = CopyPair(c, pair, 208);
        pair = CopyPair(c, pair, 144);
        pair = CopyPair(c, pair, 208);  // slot 5
        pair = CopyPair(c, pair, 144);
        pair = CopyPair(c, pair, 144);
        pair = CopyPair(c, pair, 144);
        pair = CopyPair(c, pair, 144);
        pair = CopyPair(c, pair, 160);  // slot 10
        pair = CopyPair(c, pair, 160);
        pair = CopyPair(c, pair, 144);
        CopyPair(c, pair, 176);
      }
      W32(r + kIncomingAlpha, kF0);
      W32(r + kShownAlpha, kF128);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The parameter list panel's draw.
// ---------------------------------------------------------------------------------------------

namespace {

constexpr u32 kListDrawLast = 0x001C9630;

// The case entry of part slot k (the stretch the table's word for k leads to); past the last,
// the draw's last instruction.
u32 ListCaseEntry(u32 k) {
  switch (k) {
    case 0: return 0x001C8D9C;
    case 1: return 0x001C8DDC;
    case 2: return 0x001C8E1C;
    case 3: return 0x001C8F0C;
    case 4: return 0x001C8F68;
    case 5: return 0x001C8FAC;
    case 6: return 0x001C8FEC;
    case 7: return 0x001C902C;
    case 8: return 0x001C906C;
    case 9: return 0x001C90AC;
    case 10: return 0x001C91AC;
    case 11: return 0x001C9308;
    case 12: return 0x001C9468;
    case 13: return 0x001C94E8;
    default: return kListDrawLast;
  }
}

bool ListDrawNamed(u32 a) {
  if (a == game::kListDraw || a == kListDrawLast) return true;
  for (u32 k = 0; k < 14; ++k)
    if (a == ListCaseEntry(k)) return true;
  return false;
}

// The line list part slot k draws from record p: its formatter, its number in part slot order
// (which gives its call sites) and its right edge (0: the line routine draws it); formatter 0
// when the kind byte selects none.
struct LineList {
  u32 formatter, number, edge;
};
LineList CaseLineList(u32 k, u32 p) {
  switch (k) {
    case 0: return {0x0020F360, 0, 0};
    case 1: return {0x0020F528, 1, 0};
    case 2: {
      const u32 kind = R8(p + 136);
      if (kind == 0) return {0x0020F648, 2, 0};
      if (kind == 1) return {0x0020F748, 3, 0};
      if (kind == 2) return {0x0020F8D8, 4, 0};
      return {0, 0, 0};
    }
    case 3: return {0x0020F258, 5, 0};
    case 4: return {0x0020F188, 6, 0};
    case 5: return {0x0020EF98, 7, 0};
    case 6: return {0x0020EE78, 8, 0};
    case 7: return {0x0020EDA8, 9, 0};
    case 8: return {0x0020EBC0, 10, 0};
    case 9: {
      const u32 kind = R8(p + 128);
      if (kind == 2) return {0x0020E9E8, 11, 0};
      if (((kind - 3) & 0xFF) < 2) return {0x0020E848, 12, 0};
      if (kind < 2) return {0x0020E778, 13, 0};
      return {0, 0, 0};
    }
    case 10:
    case 11: {
      const u32 first = k == 10 ? 14 : 18;
      const u32 kind = R8(p + 129);
      if (kind == 0) return {0x0020E4E8, first, 0};
      if (kind == 1) return {0x0020E408, first + 1, 0};
      if (((kind - 3) & 0xFF) < 2) return {0x0020E688, first + 2, 0};
      if (kind == 2) return {0x0020E700, first + 3, 0};
      return {0, 0, 0};
    }
    case 12: return {0x0020E230, 22, game::kSlot12Edge};
    default:
      return R8(p + 128) == 2 ? LineList{0x0020E108, 23, game::kSlot13Kind2Edge}
                              : LineList{0x0020DFF8, 24, game::kSlot13Edge};
  }
}

// The call sites: the section opener at 1; the lists 0 to 21 with their formatter at 2 + 2n and
// the line routine at 3 + 2n; the lists 22 to 24 with their formatter, text width and string
// drawer at 46 + 3(n - 22) ...; the closing at 55.
constexpr u32 ListDrawSite(u32 n) { return game::kListDraw + 8 * n; }
constexpr u32 FormatterSite(u32 n) { return n < 22 ? ListDrawSite(2 + 2 * n) : ListDrawSite(46 + 3 * (n - 22)); }

// The registers the draw keeps.
class SavedS {
 public:
  explicit SavedS(lifted::Context& c) : c_(c) {
    for (u32 i = 0; i < 6; ++i) s_[i] = c.gpr[kS0 + i];
  }
  ~SavedS() { Restore(); }
  void Restore() {
    for (u32 i = 0; i < 6; ++i) c_.gpr[kS0 + i] = s_[i];
  }

 private:
  lifted::Context& c_;
  u64 s_[6];
};

}  // namespace

// The parameter list panel's draw (a0 = slot, not read): the lines of both layers inside one
// display-list section, each layer's part slot reached through `ParamListCaseTable`.
void F_001C8B38(lifted::Context& c) {
  SavedS saved(c);
  Frame frame(c, 112);
  StretchEntry entry;
  u32 p = 0;
restart:
  entry.Charge(c, game::kListDraw, ListCaseEntry(0));
  CallArgs(c, ListDrawSite(1), game::kOpenSection, {0x47, 0x30000, 5, 1});
  Set(c, kS4, game::kListBase);
  for (u32 layer = 0; layer < 2; ++layer) {
    if (layer == 1) lifted::LoopHead(c, game::kListDraw);
    Set(c, kS2, layer);
    Set(c, kS1, layer + 1);
    const u32 r = ListPanel();
    const u32 alpha = R32(r + kShownAlpha + 4 * layer);
    if (IsZero(alpha)) continue;
    if (RS32(r + kShown + 4 * layer) == -1) continue;
    W32(r + kY, R32(r + kFirstY));
    W32(r + kAlpha, alpha);
    const u32 k = R32(r + kShownPart + 4 * layer);
    if (k <= 13) {
      const u32 product = layer * PartPairSize(k);
      c.lo = static_cast<u64>(static_cast<i64>(static_cast<i32>(product)));
      c.hi = 0;
      p = PartPairBase(k) + product;
      Set(c, kS3, p);
    }
    W32(r + kText, game::kLineBuffer);
    if (k >= 14) continue;
    const u32 target = R32(game::kCases + 4 * k);
    u32 at = 0;
    if (!entry.Jump(target, game::kListDraw, game::kListDrawEnd, ListDrawNamed, at)) {
      frame.Leave();
      saved.Restore();
      lifted::TailCall(c, target);
      return;
    }
    if (at == game::kListDraw) goto restart;
    if (at == kListDrawLast) {
      entry.Charge(c, kListDrawLast, game::kListDrawEnd);
      frame.Leave();
      saved.Restore();
      lifted::TailCall(c, game::kListDrawEnd);
      return;
    }
    u32 slot = 0;
    while (ListCaseEntry(slot) != at) ++slot;
    entry.Charge(c, at, ListCaseEntry(slot + 1));
    if (slot == 10 || slot == 11) Set(c, kS5, 0x00420000);
    const LineList list = CaseLineList(slot, PartPairBase(slot) + layer * PartPairSize(slot));
    if (list.formatter == 0) continue;
    for (u32 line = 0; line < 6; ++line) {
      if (line > 0) lifted::LoopHead(c, at);
      Set(c, kS0, line);
      if (slot == 10 || slot == 11) {
        CallArgs(c, FormatterSite(list.number), list.formatter,
                 {line, layer, p, game::kLineBuffer, PartPairBase(slot)});
      } else {
        CallArgs(c, FormatterSite(list.number), list.formatter, {line, layer, p, game::kLineBuffer});
      }
      if (Lo(c, kV0) == 0) break;
      Set(c, kS0, line + 1);
      if (list.edge == 0) {
        CallFrom(c, FormatterSite(list.number) + 8, game::kParamLine);
        continue;
      }
      CallArgs(c, FormatterSite(list.number) + 8, game::kTextWidth, {R32(ListPanel() + kText)});
      const u32 width = FloatFromInt(Lo(c, kV0));
      const u32 x = FloatSub(R32(list.edge), width);
      W32(ListPanel() + kX, x);
      c.fpr[0] = x;
      c.fpr[1] = width;
      CallArgs(c, FormatterSite(list.number) + 16, game::kDrawText, {ListPanel()});
      const u32 q = ListPanel();
      W32(q + kY, FloatAdd(R32(q + kY), kF16));
    }
  }
  CallFrom(c, ListDrawSite(55), game::kCloseSection);
}

// The parameter list's line: the text at +44 drawn ending at the right edge at 0x43fbc0, then y
// moved down one line.
void F_001C9638(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x001C9640, game::kTextWidth, {R32(ListPanel() + kText)});
  const u32 width = FloatFromInt(Lo(c, kV0));
  const u32 x = FloatSub(R32(game::kLineRightEdge), width);
  W32(ListPanel() + kX, x);
  c.fpr[0] = x;
  c.fpr[1] = width;
  CallArgs(c, 0x001C9648, game::kDrawText, {ListPanel()});
  const u32 r = ListPanel();
  const u32 y = FloatAdd(R32(r + kY), kF16);
  W32(r + kY, y);
  Set(c, kV1, r);
  Set(c, lifted::kAt, kF16);
  c.fpr[0] = y;
  c.fpr[1] = kF16;
}

// Close: a0 = slot (not read). Frees a panel marked done.
void F_001C9690(lifted::Context& c) { ClosePanel(c, game::kListPanel, 0x001C9698); }

// ---------------------------------------------------------------------------------------------
// The second parameter list panel (the setup screen's version; the draw and close are shared with
// the list screen's).
// ---------------------------------------------------------------------------------------------

// Create: takes slot 54, installs the panel's routines and fills a new record for the selected
// part slot.
void F_001C9728(lifted::Context& c) {
  Frame frame(c, 16);
  u32 slot = 0;
  if (!InstallPanel(c, 0x001C9730, 54, game::kSecondUpdate, game::kDrawStart, game::kSecondListClose, &slot)) return;
  CallArgs(c, 0x001C9738, game::kAllocate, {kPanelSize, 0});
  W32(game::kListWord, Lo(c, kV0));
  const u32 r = R32(game::kListWord);
  W8(r + kChange, 2);
  W32(r + kSlot, slot);
  W8(r + kCloseRequest, 0);
  W8(r + kDone, 0);
  W8(r + kFading, 1);
  const u32 selected = R32(game::kPartSlot);
  W32(r + kShownAlpha, 0);
  const u32 part = R32(game::kPartListA + 4 * selected);
  W32(r + kIncomingAlpha, 0);
  const u32 flag = part == 0xFFFFFFFF ? 0xFFFFFFFF : 1;
  W32(r + kShown, flag);
  W32(r + kIncoming, flag);
  W8(r + kB49, 1);
  W8(r + kFlag48, 0);
  W64(r + kBlend, (R64(r + kBlend) & ~u64{0xFF}) | 0x48);
  W32(r + kFirstY, kF60);
  W32(r + kB8, kF1);
  const u32 again = R32(game::kPartSlot);
  W32(r + kShownPart, again);
  W32(r + kRed, kF210);
  W8(r + kB36, 0);
  W32(r + kX, 0);
  W32(r + kY, kF60);
  W32(r + kBlue, kF210);
  W32(r + kGreen, kF210);
  W32(r + kAlpha, 0);
  W32(r + kB40, 0);
  W32(r + kIncomingPart, again);
}

// Update: a0 = slot (not read). Triangle and the direction buttons, a pending reload and the
// fades.
void F_001C98B0(lifted::Context& c) {
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x30000000) == 0x10000000 && RS8(game::kDialog) == 0) {
    const u32 r = R32(game::kListWord);
    W8(r + kCloseRequest, R8(r + kCloseRequest) == 0 ? 1 : 2);
  } else if ((pad & 0xF0) != 0 && RS8(game::kDialog) == 0) {
    W8(R32(game::kListWord) + kChange, 1);
  }
  const u32 request = R8(R32(game::kListWord) + kChange);
  if (request == 2 || (request != 0 && RS8(game::kPartDataState) == 1)) {
    const u32 r = R32(game::kListWord);
    W8(r + kChange, 0);
    W8(r + kFading, 1);
    const u32 s = R32(game::kPartSlot);
    W32(r + kIncomingPart, s);
    W32(r + kIncoming, SelectedFlag(s));
  }
  if (R32(game::kDecided) != 0 || R8(R32(game::kListWord) + kCloseRequest) == 2) {
    const u32 step = R32(game::kSecondLeaveStep);
    FadeWordDown(R32(game::kListWord) + kShownAlpha, step);
    FadeWordDown(R32(game::kListWord) + kIncomingAlpha, step);
    const u32 r = R32(game::kListWord);
    if (IsZero(R32(r + kShownAlpha)) && IsZero(R32(r + kIncomingAlpha))) W8(r + kDone, 1);
  } else if (R8(R32(game::kListWord) + kFading) != 0 && RS8(game::kDialog) == 0) {
    FadeWordDown(R32(game::kListWord) + kShownAlpha, R32(game::kSecondOutStep));
    FadeUp(R32(game::kListWord) + kIncomingAlpha, R32(game::kSecondInStep));
    const u32 r = R32(game::kListWord);
    if (IsZero(R32(r + kShownAlpha)) && FloatEqual(R32(r + kIncomingAlpha), kF128)) {
      W8(r + kFading, 0);
      const u32 incoming = R32(r + kIncoming), incoming_part = R32(r + kIncomingPart);
      W32(r + kIncomingAlpha, 0);
      W32(r + kShown, incoming);
      W32(r + kShownPart, incoming_part);
      W32(r + kShownAlpha, kF128);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The object-type descriptor lookups: a0 = a record whose byte +1 is the object type id.
// ---------------------------------------------------------------------------------------------

// v0 = the unsigned halfword +24 of the type's descriptor, v1 = the descriptor.
void F_001C96F8(lifted::Context& c) {
  const u32 id = R8(Lo(c, kA0) + 1);
  const u32 descriptor = R32(game::kDescriptorTable) + (id << 8);
  Set(c, kV1, descriptor);
  c.gpr[kV0] = R16(descriptor + 24);
}

// f0 = the float +40 of the type's descriptor (its bits unchanged), v0 = the descriptor, v1 =
// the table.
void F_001C9710(lifted::Context& c) {
  const u32 id = R8(Lo(c, kA0) + 1);
  const u32 table = R32(game::kDescriptorTable);
  const u32 descriptor = table + (id << 8);
  Set(c, kV0, descriptor);
  Set(c, kV1, table);
  c.fpr[0] = R32(descriptor + 40);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001C62C0, F_001C62C0, nullptr, 712},
    {0x001C6588, F_001C6588, nullptr, 2008},
    {0x001C6D60, F_001C6D60, nullptr, 104},
    {0x001C6DC8, F_001C6DC8, nullptr, 320},
    {0x001C6F08, F_001C6F08, nullptr, 632},
    {0x001C7180, F_001C7180, nullptr, 352},
    {0x001C72E0, F_001C72E0, nullptr, 104},
    {0x001C7348, F_001C7348, nullptr, 328},
    {0x001C7490, F_001C7490, nullptr, 616},
    {0x001C76F8, F_001C76F8, nullptr, 352},
    {0x001C7858, F_001C7858, nullptr, 568},
    {0x001C7A90, F_001C7A90, nullptr, 360},
    {0x001C7BF8, F_001C7BF8, nullptr, 104},
    {0x001C7C60, F_001C7C60, nullptr, 16},
    {0x001C7C70, F_001C7C70, nullptr, 384},
    {0x001C7DF0, F_001C7DF0, nullptr, 3400},
    {0x001C8B38, F_001C8B38, nullptr, 2816},
    {0x001C9638, F_001C9638, nullptr, 88},
    {0x001C9690, F_001C9690, nullptr, 104},
    {0x001C96F8, F_001C96F8, nullptr, 24},
    {0x001C9710, F_001C9710, nullptr, 24},
    {0x001C9728, F_001C9728, nullptr, 392},
    {0x001C98B0, F_001C98B0, nullptr, 624},
};
// clang-format on
