// The preview-panel menu screen's running half (guest 0x1d5ca8-0x1d8d8b): its pass-B routine,
// which removes the screen once the leave sequence has set the close flag +0xaac of the screen's
// state block (address in 0x441504); the answer routines of its confirmation dialog (rebuilds the
// panel pictures from the second table at 0x1d20340 and stores the working value table into the
// current slot of the stored tables) and of its discard dialog (reloads the working table
// 0x1d20240 from its stored slot and leaves the item page); and the five list panels, each with
// its create, update, draw and close routines:
//  - A, the column highlight markers: object slot 46, a 1232-byte block on menu heap 0 whose
//    address 0x441508 holds, steps read from 0x43fc88 ... 0x43fc90;
//  - B, the row highlight markers: the object slot its layout record asks for, a 1216-byte block
//    whose address 0x44150c holds, steps read from 0x43fc94 ... 0x43fc9c;
//  - C, the colour swatch strip: object slot 321, a 112-byte block whose address 0x441510 holds,
//    steps and colour scale read from 0x43fca0 ... 0x43fca8;
//  - D, the value bar panel: object slot 50, a 224-byte block whose address 0x441514 holds, bar
//    top and steps read from 0x43fcac ... 0x43fcb4;
//  - E, the value number panel: object slot 48, a 496-byte block whose address 0x441518 holds,
//    steps and right edges read from 0x43fcb8 ... 0x43fcc8, the number format from 0x440b08.
//
// How these functions are written:
//  - The pass-B routine runs on a 16-byte frame with nothing stored in it. The confirmation
//    answer keeps s0 and ra at sp+0 and sp+16 of a 32-byte frame, the discard answer ra at sp+0
//    of a 16-byte frame, both written on entry, before the answer byte is read. The discard
//    answer's last auto-repeat call is a tail call: sp and ra are given back first.
//  - Panel A's create runs on a 240-byte frame that receives f20-f28 at sp+0xa0 ... sp+0xe0, its
//    draw on a 112-byte frame holding s0, s1, s2 and ra as doublewords at sp+0x10, +0x20, +0x30,
//    +0x40 and f20, f21, f22 at sp+0x50, +0x58, +0x60, with f20 = 4.0, f21 = 28.0 and f22 = 40.0
//    while it runs.
//  - Panel B's create runs on a 48-byte frame with nothing stored, its draw on a 64-byte frame
//    that receives f20 at sp+48.
//  - Panel C's create runs on a 32-byte frame, its draw on a 128-byte frame that receives f21 at
//    sp+120 and f20 at sp+112 and keeps the sprite's x0 and x1 at sp+0 and sp+4 while it moves
//    them.
//  - Panel D's create runs on a 48-byte frame that receives f20 at sp+32, its draw on a 112-byte
//    frame that receives f21 at sp+104 and f20 at sp+96 and keeps y0 and y1 at sp+0 and sp+4.
//  - Panel E's create runs on a 32-byte frame, its draw on a 176-byte frame that receives f21 at
//    sp+168 and f20 at sp+160, with the text buffer at sp+0.
//  - The panels' close routines run on 16-byte frames with nothing stored.
//  - The panels' create routines stop the run (lifted::UndescribedCase, with the create's
//    address) when the slot request answers -1 (the index is -1) or when menu heap 0 gives no
//    block (the index is the size asked); what a panel does then is left open.
//  - The frame update F_001D5CA8 is not in this file yet.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu services ----

constexpr u32 kObjectSlot = 0x001ED820, kHeapAlloc = 0x001ED8E0, kHeapFree = 0x001ED900;
constexpr u32 kSpriteCopy = 0x001ED980, kSectionOpen = 0x001ED9D0, kSectionClose = 0x001EECA8;
constexpr u32 kSprite = 0x001B9228, kRepeatOff = 0x00277CB0, kCloseWindows = 0x001B5998;
constexpr u32 kPanelPictures = 0x001D9550;
constexpr u32 kObjectUpdates = 0x00422CC0, kObjectDraws = 0x004234C0, kObjectCloses = 0x00423CC0;
constexpr u32 kScreenPassA = 0x004244C0, kScreenPassB = 0x004244F0;

// ---- the menu words and the screen's records ----

constexpr u32 kMenuPadWord = 0x003F8630, kMenuDecidedWord = 0x003F88F0, kMenuLeaveWord = 0x003F8900;
constexpr u32 kDialogAnswer = 0x00421978;
constexpr u32 kScreenState = 0x00441504;  // address of the screen's state block
constexpr u32 kColumnWord = 0x01D20238;
constexpr u32 kWorkingTable = 0x01D20240, kSecondTable = 0x01D20340;
constexpr u32 kStoreRecord = 0x00440BCC;  // address of the record of stored tables
constexpr u32 kStoreSlot = 0xA43A, kStoredTables = 0x8DE0, kStoredTableStride = 0x300;

// The screen's state block.
constexpr u32 kStateScreenSlot = 0xA90, kStateByte = 0xAA9, kStateCloseFlag = 0xAAC;

// ---- float constants of the code (bit patterns) ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF4 = 0x40800000, kF5 = 0x40A00000, kF16 = 0x41800000;
constexpr u32 kF28 = 0x41E00000, kF32 = 0x42000000, kF40 = 0x42200000, kF48 = 0x42400000, kF45 = 0x42340000, kF51 = 0x424C0000;
constexpr u32 kF52 = 0x42500000, kF56 = 0x42600000, kF80 = 0x42A00000, kF92 = 0x42B80000, kF128 = 0x43000000;
constexpr u32 kF134 = 0x43060000, kF255 = 0x437F0000, kF348 = 0x43AE0000, kF352 = 0x43B00000;
constexpr u32 kF364 = 0x43B60000, kF368 = 0x43B80000, kF380 = 0x43BE0000, kF392 = 0x43C40000;

// ---- a MenuSpriteParams block ----

constexpr u32 kU0 = 0x00, kV0Texel = 0x04, kU1 = 0x08, kV1Texel = 0x0C;
constexpr u32 kX0 = 0x10, kY0 = 0x14, kZ0 = 0x18, kX1 = 0x20, kY1 = 0x24, kZ1 = 0x28;
constexpr u32 kRed = 0x30, kGreen = 0x34, kBlue = 0x38, kAlpha = 0x3C;
constexpr u32 kSelector = 0x40, kFix = 0x44, kBlend = 0x48;

// The low byte of the 64-bit word +0x40 replaced by selector (a doubleword read, then written).
void SetSelector(u32 block, u32 selector) { W64(block + kSelector, (R64(block + kSelector) & ~u64{0xFF}) | selector); }

bool Below(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// The object slot a list panel's create routine asked for, as the slot request answered it; a
// taken slot (-1) stops the run, the index being the answer.
u32 TakenSlot(Context& c, u32 create) {
  const i32 slot = V0(c);
  if (slot < 0) lifted::UndescribedCase(create, static_cast<u32>(slot));
  return static_cast<u32>(slot);
}

// The state block a list panel's create routine asked menu heap 0 for; no block (0) stops the
// run, the index being the size asked.
u32 GivenBlock(Context& c, u32 create, u32 size) {
  const u32 block = Lo(c, kV0);
  if (block == 0) lifted::UndescribedCase(create, size);
  return block;
}

// ---- the stored value tables ----

// The address of a table word at offset in the stored table of the current slot, the slot byte
// read anew (signed; the sums wrap at 32 bits).
u32 StoredWord(u32 record, u32 offset) {
  const u32 slot = static_cast<u32>(RS8(record + kStoreSlot));
  return record + kStoredTables + slot * kStoredTableStride + offset;
}

// ---- panel A, the column highlight markers ----

constexpr u32 kColumnPanel = 0x00441508;  // address of its state block
constexpr u32 kColumnCreate = 0x001D6FC0, kColumnUpdate = 0x001D73B0, kColumnDraw = 0x001D7690;
constexpr u32 kColumnClose = 0x001D7810;
constexpr u32 kColumnSlot = 46, kColumnBlockSize = 0x4D0;
constexpr u32 kFadeOutStep = 0x0043FC88, kRisingStep = 0x0043FC8C, kFallingStep = 0x0043FC90;

// Its state block: icon blocks at +0x60j, tag blocks at +0x1e0 + 0x60j, the two highlights.
constexpr u32 kTags = 0x1E0, kIconHighlight = 0x3C0, kTagHighlight = 0x420, kOwnSlot = 0x480;
constexpr u32 kHighlightAlpha = 0x488, kIconFadeStep = 0x49C, kHighlightFadeStep = 0x4B0;
constexpr u32 kVisible = 0x4C4, kDone = 0x4C9, kLeaving = 0x4CA, kPrevious = 0x4CB, kRising = 0x4CC;

u32 ColumnState() { return R32(kColumnPanel); }
u32 Icon(u32 s, u32 j) { return s + 0x60 * j; }
u32 IconAlpha(u32 s, u32 j) { return Icon(s, j) + kAlpha; }
u32 HighlightAlpha(u32 s, u32 j) { return s + kHighlightAlpha + 4 * j; }

// The update's fade-out of column j; count is the columns found out in this update.
void FadeColumnOut(u32 j, u32& count) {
  const u32 s = ColumnState();
  const u32 step = R32(kFadeOutStep);
  if (FloatValue(FloatSub(R32(HighlightAlpha(s, j)), step)) > 0.0f) {
    const u32 icon = FloatSub(R32(IconAlpha(s, j)), step);
    W32(IconAlpha(s, j), icon);
    if (Below(icon, kF0)) W32(IconAlpha(s, j), kF0);
    W32(HighlightAlpha(s, j), FloatSub(R32(HighlightAlpha(s, j)), step));
    return;
  }
  W32(IconAlpha(s, j), kF0);
  W32(HighlightAlpha(s, j), kF0);
  if (++count == 5) W8(s + kDone, 1);
}

// The update's pulse of the selected column j.
void PulseSelected(u32 j) {
  const u32 s = ColumnState();
  W8(s + kVisible + j, 1);
  if (RS8(s + kRising) != 0) {
    const u32 rise = R32(kRisingStep);
    const u32 a = FloatAdd(rise, R32(IconAlpha(s, j)));
    if (Below(a, kF128)) {
      W32(IconAlpha(s, j), a);
      const u32 h = FloatAdd(rise, R32(HighlightAlpha(s, j)));
      W32(HighlightAlpha(s, j), h);
      if (FloatValue(h) > FloatValue(kF128)) W32(HighlightAlpha(s, j), kF128);
    } else {
      W32(HighlightAlpha(s, j), kF128);
      W32(IconAlpha(s, j), kF128);
      W8(s + kRising, 0);
    }
    return;
  }
  const u32 a = FloatSub(R32(IconAlpha(s, j)), R32(kFallingStep));
  if (FloatValue(a) > FloatValue(kF32)) {
    W32(IconAlpha(s, j), a);
  } else {
    W32(IconAlpha(s, j), kF32);
    W8(s + kRising, 1);
  }
}

// The update's fade of a column that is neither selected nor fading out.
void FadeDeselected(u32 j) {
  const u32 s = ColumnState();
  const u32 icon_step = s + kIconFadeStep + 4 * j, highlight_step = s + kHighlightFadeStep + 4 * j;
  const u32 a = FloatSub(R32(IconAlpha(s, j)), R32(icon_step));
  if (FloatValue(a) > 0.0f && FloatValue(FloatSub(R32(HighlightAlpha(s, j)), R32(highlight_step))) > 0.0f) {
    W32(IconAlpha(s, j), FloatSub(R32(IconAlpha(s, j)), R32(icon_step)));
    W32(HighlightAlpha(s, j), FloatSub(R32(HighlightAlpha(s, j)), R32(highlight_step)));
    return;
  }
  W32(IconAlpha(s, j), kF0);
  W8(s + kVisible + j, 0);
}

// ---- panel B, the row highlight markers ----

constexpr u32 kRowPanel = 0x0044150C;  // address of its state block
constexpr u32 kRowCreate = 0x001D7878, kRowUpdate = 0x001D7B20, kRowDraw = 0x001D7E58, kRowClose = 0x001D7F38;
constexpr u32 kRowBlockSize = 1216;
constexpr u32 kRowWord = 0x01D20230;
constexpr u32 kRowFadeOutStep = 0x0043FC94, kRowRisingStep = 0x0043FC98, kRowFallingStep = 0x0043FC9C;

// Its layout record (the create's a0).
constexpr u32 kLayoutLeft = 0, kLayoutTop = 4, kLayoutRight = 8, kLayoutBottom = 12, kLayoutPitch = 16;
constexpr u32 kLayoutCount = 32, kLayoutSlot = 44;

// Its state block: glow blocks at +96j, the highlight block, the per-row arrays.
constexpr u32 kRowHighlight = 960, kRowOwnSlot = 1056, kRowCount = 1064, kRowHighlightAlpha = 1068;
constexpr u32 kRowGlowStep = 1108, kRowHighlightStep = 1148, kRowVisible = 1188, kRowPrevious = 1198;
constexpr u32 kRowRising = 1199, kRowDone = 1200, kRowLatch = 1201;

u32 RowState() { return R32(kRowPanel); }
u32 Glow(u32 s, u32 j) { return s + 96 * j; }
u32 GlowAlpha(u32 s, u32 j) { return Glow(s, j) + kAlpha; }
u32 RowHighlightAlpha(u32 s, u32 j) { return s + kRowHighlightAlpha + 4 * j; }

// The update's fade-out of row j; count is the rows found out in this update.
void FadeRowOut(u32 j, u32& count) {
  const u32 s = RowState();
  const u32 step = R32(kRowFadeOutStep);
  if (FloatValue(FloatSub(R32(RowHighlightAlpha(s, j)), step)) > 0.0f) {
    const u32 g = FloatSub(R32(GlowAlpha(s, j)), step);
    W32(GlowAlpha(s, j), g);
    if (Below(g, kF0)) W32(GlowAlpha(s, j), kF0);
    W32(RowHighlightAlpha(s, j), FloatSub(R32(RowHighlightAlpha(s, j)), step));
    return;
  }
  W32(GlowAlpha(s, j), kF0);
  W32(RowHighlightAlpha(s, j), kF0);
  if (++count >= R32(s + kRowCount)) W8(s + kRowDone, 1);
}

// The update's pulse of the selected row j.
void PulseSelectedRow(u32 j) {
  const u32 s = RowState();
  W8(s + kRowVisible + j, 1);
  if (R8(s + kRowRising) != 0) {
    const u32 rise = R32(kRowRisingStep);
    const u32 g = FloatAdd(rise, R32(GlowAlpha(s, j)));
    if (Below(g, kF128)) {
      W32(GlowAlpha(s, j), g);
      const u32 h = FloatAdd(rise, R32(RowHighlightAlpha(s, j)));
      W32(RowHighlightAlpha(s, j), h);
      if (FloatValue(h) > FloatValue(kF128)) W32(RowHighlightAlpha(s, j), kF128);
    } else {
      W32(RowHighlightAlpha(s, j), kF128);
      W32(GlowAlpha(s, j), kF128);
      W8(s + kRowRising, 0);
    }
    return;
  }
  const u32 g = FloatSub(R32(GlowAlpha(s, j)), R32(kRowFallingStep));
  if (FloatValue(g) > FloatValue(kF32)) {
    W32(GlowAlpha(s, j), g);
  } else {
    W32(GlowAlpha(s, j), kF32);
    W8(s + kRowRising, 1);
  }
}

// The update's fade of a row that is neither selected nor fading out.
void FadeDeselectedRow(u32 j) {
  const u32 s = RowState();
  const u32 glow_step = s + kRowGlowStep + 4 * j, highlight_step = s + kRowHighlightStep + 4 * j;
  const u32 g = FloatSub(R32(GlowAlpha(s, j)), R32(glow_step));
  const u32 h = FloatSub(R32(RowHighlightAlpha(s, j)), R32(highlight_step));
  if (FloatValue(g) > 0.0f && FloatValue(h) > 0.0f) {
    W32(GlowAlpha(s, j), g);
    W32(RowHighlightAlpha(s, j), h);
    return;
  }
  W32(GlowAlpha(s, j), kF0);
  W32(RowHighlightAlpha(s, j), kF0);
  W8(s + kRowVisible + j, 0);
}

// The shared block of the update's selection change: the new row c restarts at 32/32, the
// previous one gets fade steps of a fifth of its alphas.
void RestartRow(u32 c) {
  u32 s = RowState();
  W32(GlowAlpha(s, c), kF32);
  W32(RowHighlightAlpha(s, c), kF32);
  u32 p = static_cast<u32>(RS8(s + kRowPrevious));
  W32(s + kRowGlowStep + 4 * p, FloatDiv(R32(GlowAlpha(s, p)), kF5));
  s = RowState();
  p = static_cast<u32>(RS8(s + kRowPrevious));
  W32(s + kRowHighlightStep + 4 * p, FloatDiv(R32(RowHighlightAlpha(s, p)), kF5));
}

// ---- panels C and D, the colour swatch strip and the value bar panel ----

constexpr u32 kSwatchPanel = 0x00441510, kBarPanel = 0x00441514;  // addresses of their state blocks
constexpr u32 kSwatchCreate = 0x001D7FA0, kBarCreate = 0x001D8370;
constexpr u32 kSwatchUpdate = 0x001D8120, kSwatchDraw = 0x001D81D8, kSwatchClose = 0x001D8308;
constexpr u32 kBarUpdate = 0x001D85A8, kBarDraw = 0x001D8680, kBarClose = 0x001D87D0;
constexpr u32 kShadedQuad = 0x001B9710;
constexpr u32 kItemWord = 0x01D20234;
constexpr u32 kSwatchFadeOut = 0x0043FCA0, kSwatchFadeIn = 0x0043FCA4, kSwatchScale = 0x0043FCA8;
constexpr u32 kBarTop = 0x0043FCAC, kBarFadeOut = 0x0043FCB0, kBarFadeIn = 0x0043FCB4;
constexpr u32 kF64 = 0x42800000, kF84 = 0x42A80000, kF220 = 0x435C0000;
constexpr u32 kF308 = 0x439A0000, kF360 = 0x43B40000, kF384 = 0x43C00000;

// The swatch strip's state block: the sprite at +0, then these.
constexpr u32 kSwatchOwnSlot = 96, kSwatchBlock = 100, kSwatchAge = 104, kSwatchLatch = 108, kSwatchDone = 109;

// The value bar panel's state block: the shaded quad at +0, the colour table, then these.
constexpr u32 kQuadX0 = 0x00, kQuadY0 = 0x04, kQuadZ0 = 0x08, kQuadX1 = 0x10, kQuadY1 = 0x14, kQuadZ1 = 0x18;
constexpr u32 kQuadLeft = 0x20, kQuadLeftAlpha = 0x2C, kQuadRight = 0x30, kQuadRightAlpha = 0x3C;
constexpr u32 kQuadSelector = 0x40, kQuadFix = 0x44, kQuadU0 = 0x48, kQuadV0 = 0x4C, kQuadU1 = 0x50;
constexpr u32 kQuadV1 = 0x54, kQuadBlend = 0x58;
constexpr u32 kBarLeftColours = 0x70, kBarRightColours = 0xA0, kBarOwnSlot = 0xD0, kBarAge = 0xD4;
constexpr u32 kBarBlock = 0xD8, kBarLatch = 0xDC, kBarDone = 0xDD;

// The table block of a panel: the item word less 1, or 0 for item 0.
void StoreBlock(u32 at) {
  const u32 w = R32(kItemWord);
  W32(at, w);
  if (w != 0) W32(at, w - 1);
}

// An age word counted up to 100000.
void CountAge(u32 at) {
  const u32 n = R32(at);
  if (n <= 99999) W32(at, n + 1);
}

// Three colour channels (whole numbers) as floats from at on.
void PutColour(u32 at, u32 r, u32 g, u32 b) {
  W32(at, FloatFromInt(r));
  W32(at + 4, FloatFromInt(g));
  W32(at + 8, FloatFromInt(b));
}

// ---- panel E, the value number panel ----

constexpr u32 kNumberPanel = 0x00441518;  // address of its state block
constexpr u32 kNumberCreate = 0x001D8838, kNumberUpdate = 0x001D8998, kNumberDraw = 0x001D8B30, kNumberClose = 0x001D8D28;
constexpr u32 kFormat = 0x0029E2B0, kTextWidth = 0x001EEC00, kTextDraw = 0x001B9EE8;
constexpr u32 kNumberFormat = 0x00440B08;
constexpr u32 kNumberFadeOut = 0x0043FCB8, kCrossFadeDown = 0x0043FCBC, kCrossFadeUp = 0x0043FCC0;
constexpr u32 kRightEdgeA = 0x0043FCC4, kRightEdgeB = 0x0043FCC8;
constexpr u32 kF210 = 0x43520000, kF300 = 0x43960000;

// Its state block: the text draw record at +0, then these.
constexpr u32 kTextX = 0x00, kTextY = 0x04, kTextDepth = 0x08, kTextRed = 0x10, kTextGreen = 0x14;
constexpr u32 kTextBlue = 0x18, kTextAlpha = 0x1C, kTextBlendWord = 0x20, kTextFix = 0x24, kTextOption = 0x28;
constexpr u32 kTextAddress = 0x2C, kTextOptionByte = 0x30, kTextGlyphBlend = 0x31;
constexpr u32 kNumberAge = 0x1D0, kNumberOwnSlot = 0x1D4, kShownColumn = 0x1D8, kNumberBlock = 0x1DC;
constexpr u32 kFirstLineY = 0x1E0, kAlphaA = 0x1E4, kAlphaB = 0x1E8, kNumberLatch = 0x1EC, kNumberDone = 0x1ED;
constexpr u32 kCrossFade = 0x1EE;

bool IsZero(u32 f) { return FloatValue(f) == 0.0f; }

// One side of the value number panel's draw: its three lines at the alpha at alpha_at, right-
// aligned against the float at edge_at, from the shown column (side A) or the column word.
void DrawNumberSide(Context& c, u32 sp, u32 alpha_at, u32 edge_at, bool shown_column, u32 head, u32 sites) {
  u32 s = R32(kNumberPanel);
  if (IsZero(R32(s + alpha_at))) return;
  W32(s + kTextAlpha, R32(s + alpha_at));
  W32(s + kTextY, R32(s + kFirstLineY));
  const u32 edge = R32(edge_at);
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, head);
    s = R32(kNumberPanel);
    const u32 column = shown_column ? R32(s + kShownColumn) : R32(kColumnWord);
    const u32 v = R32(kWorkingTable + 64 * R32(s + kNumberBlock) + 12 * column + 4 * i);
    CallArgs(c, sites, kFormat, {sp, kNumberFormat, v});
    W32(R32(kNumberPanel) + kTextAddress, sp);
    CallArgs(c, sites + 16, kTextWidth, {sp});
    const u32 w = Lo(c, kV0);
    s = R32(kNumberPanel);
    W32(s + kTextX, FloatSub(edge, FloatFromInt(w)));
    CallArgs(c, sites + 44, kTextDraw, {s});
    s = R32(kNumberPanel);
    W32(s + kTextY, FloatAdd(kF16, R32(s + kTextY)));
  }
}

}  // namespace

// ---- the screen's pass-B routine and the dialog answer routines ----

// The pass-B routine: a0 = screen slot (not read).
void F_001D6D08(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS8(R32(kScreenState) + kStateCloseFlag) == 0) return;
  CallArgs(c, 0x001D6D24, kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x001D6D34, kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x001D6D44, kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x001D6D54, kRepeatOff, {1, 0, 0x40});
  const u32 slot = R32(R32(kScreenState) + kStateScreenSlot);
  W32(kScreenPassA + 4 * slot, 0);
  W32(kScreenPassB + 4 * slot, 0);
  CallArgs(c, 0x001D6D84, kHeapFree, {R32(kScreenState)});
  W32(kScreenState, 0);
}

// The confirmation dialog's answer routine: the answer in the byte 0x421978.
void F_001D6DA0(lifted::Context& c) {
  Frame frame(c, 32);
  W64(frame.Sp(), c.gpr[kS0]);
  W64(frame.Sp() + 16, c.gpr[kRa]);
  if (RS8(kDialogAnswer) == 0) {
    CallArgs(c, 0x001D6DC0, kPanelPictures, {kSecondTable});
    const u32 record = R32(kStoreRecord);
    for (u32 b = 0; b < 4; ++b) {
      lifted::LoopHead(c, 0x001D6DF0);
      for (u32 col = 0; col < 5; ++col) {
        lifted::LoopHead(c, 0x001D6E00);
        for (u32 i = 0; i < 3; ++i) {
          const u32 offset = 64 * b + 12 * col + 4 * i;
          W32(StoredWord(record, offset), R32(kWorkingTable + offset));
        }
      }
    }
  }
  c.gpr[kS0] = R64(frame.Sp());
}

// The discard dialog's answer routine: the answer in the byte 0x421978.
void F_001D6E78(lifted::Context& c) {
  Frame frame(c, 16);
  W64(frame.Sp(), c.gpr[kRa]);
  if (RS8(kDialogAnswer) != 0) return;
  W8(R32(kScreenState) + kStateByte, 3);
  W32(kMenuLeaveWord, 1);
  const u32 record = R32(kStoreRecord);
  for (u32 b = 0; b < 4; ++b) {
    lifted::LoopHead(c, 0x001D6ED8);
    for (u32 col = 0; col < 5; ++col) {
      lifted::LoopHead(c, 0x001D6EE8);
      for (u32 i = 0; i < 3; ++i) {
        const u32 offset = 64 * b + 12 * col + 4 * i;
        W32(kWorkingTable + offset, R32(StoredWord(record, offset)));
      }
    }
  }
  CallArgs(c, 0x001D6F54, kPanelPictures, {kWorkingTable});
  CallArgs(c, 0x001D6F60, kCloseWindows, {23, 34});
  CallArgs(c, 0x001D6F70, kRepeatOff, {0, 0, 0x80});
  CallArgs(c, 0x001D6F80, kRepeatOff, {0, 0, 0x20});
  CallArgs(c, 0x001D6F90, kRepeatOff, {1, 0, 0x80});
  PutArgs(c, {1, 0, 0x20});
  frame.Leave();
  lifted::TailCall(c, kRepeatOff);
}

// ---- panel A, the column highlight markers ----

// Create: no argument; v0 = the state block.
void F_001D6FC0(lifted::Context& c) {
  Frame frame(c, 240);
  for (u32 f = 0; f < 9; ++f) W32(frame.Sp() + 0xA0 + 8 * f, c.fpr[20 + f]);
  CallArgs(c, 0x001D7020, kObjectSlot, {kColumnSlot});
  const u32 k = TakenSlot(c, kColumnCreate);
  W32(kObjectUpdates + 4 * k, kColumnUpdate);
  W32(kObjectDraws + 4 * k, kColumnDraw);
  W32(kObjectCloses + 4 * k, kColumnClose);
  CallArgs(c, 0x001D7090, kHeapAlloc, {kColumnBlockSize, 0});
  u32 s = GivenBlock(c, kColumnCreate, kColumnBlockSize);
  W32(kColumnPanel, s);
  W8(s + kPrevious, 0);
  W32(s + kOwnSlot, k);
  W8(s + kRising, 0);
  W8(s + kLeaving, 0);
  W8(s + kDone, 0);
  u32 x = kF40;
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, 0x001D70D8);
    s = ColumnState();
    W8(s + kVisible + j, 0);
    W32(HighlightAlpha(s, j), kF0);
    W32(s + kIconFadeStep + 4 * j, kF51);
    W32(s + kHighlightFadeStep + 4 * j, kF51);
    const u32 icon = Icon(s, j);
    W32(icon + kX0, FloatSub(x, kF4));
    W8(icon + kBlend, 1);
    W32(icon + kY0, kF348);
    W32(icon + kX1, FloatAdd(x, kF16));
    W32(icon + kY1, kF368);
    W32(icon + kZ0, kF1);
    W32(icon + kZ1, kF1);
    W32(icon + kRed, kF128);
    W32(icon + kGreen, kF128);
    W32(icon + kBlue, kF128);
    W32(icon + kAlpha, kF0);
    W32(icon + kU0, 0);
    const u64 selector = R64(icon + kSelector);
    W32(icon + kV0Texel, 200);
    W32(icon + kU1, 20);
    W32(icon + kV1Texel, 220);
    W64(icon + kSelector, (selector & ~u64{0xFF}) | 0x48);
    W8(icon + kFix, 0);
    CallArgs(c, 0x001D71D4, kSpriteCopy, {s + kTags + 0x60 * j, icon});
    const u32 tag = ColumnState() + kTags + 0x60 * j;
    W32(tag + kX0, FloatAdd(x, kF40));
    W32(tag + kX1, FloatAdd(x, kF52));
    W32(tag + kU1, 40);
    W32(tag + kV1Texel, 220);
    W32(tag + kY0, kF380);
    W32(tag + kY1, kF392);
    W32(tag + kU0, 20);
    W32(tag + kV0Texel, 200);
    x = FloatAdd(x, kF56);
  }
  s = ColumnState();
  CallArgs(c, 0x001D7234, kSpriteCopy, {s + kIconHighlight, s});
  u32 h = ColumnState() + kIconHighlight;
  W32(h + kRed, kF255);
  W32(h + kGreen, kF134);
  W32(h + kBlue, kF45);
  W32(h + kAlpha, kF128);
  W32(h + kV0Texel, 144);
  W32(h + kU1, 76);
  W32(h + kV1Texel, 156);
  W32(h + kX0, kF40);
  W32(h + kY0, kF352);
  W32(h + kX1, kF52);
  W32(h + kY1, kF364);
  SetSelector(h, 0x44);
  W32(h + kU0, 64);
  s = ColumnState();
  CallArgs(c, 0x001D72E0, kSpriteCopy, {s + kTagHighlight, s + kTags});
  s = ColumnState();
  h = s + kTagHighlight;
  W32(h + kY0, kF380);
  W32(h + kY1, kF392);
  W32(h + kRed, kF255);
  W32(h + kGreen, kF134);
  W32(h + kBlue, kF45);
  W32(h + kAlpha, kF128);
  W32(h + kU0, 76);
  W32(h + kV0Texel, 144);
  W32(h + kV1Texel, 156);
  W8(s + kVisible, 1);
  W32(h + kX0, kF80);
  W32(h + kX1, kF92);
  SetSelector(h, 0x44);
  W32(h + kU1, 88);
  Set(c, kV0, s);
}

// Update: a0 = slot (not read).
void F_001D73B0(lifted::Context& c) {
  if (RS32(kMenuLeaveWord) != 0) W8(ColumnState() + kLeaving, 1);
  if ((R64(kMenuPadWord) & 0x10000000u) != 0) {
    u32 s = ColumnState();
    W8(s + kRising, 1);
    const u32 e = R32(kColumnWord);
    W32(IconAlpha(s, e), kF16);
    W32(HighlightAlpha(s, e), kF16);
    u32 p = static_cast<u32>(RS8(s + kPrevious));
    W32(s + kIconFadeStep + 4 * p, FloatDiv(R32(IconAlpha(s, p)), kF5));
    s = ColumnState();
    p = static_cast<u32>(RS8(s + kPrevious));
    W32(s + kHighlightFadeStep + 4 * p, FloatDiv(R32(HighlightAlpha(s, p)), kF5));
  }
  u32 count = 0;
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, 0x001D7498);
    bool fade = RS32(kMenuDecidedWord) != 0;
    if (!fade && RS8(ColumnState() + kLeaving) != 0) {
      lifted::LoopHead(c, 0x001D74B4);
      fade = true;
    }
    if (fade) {
      FadeColumnOut(j, count);
    } else if (j == R32(kColumnWord)) {
      PulseSelected(j);
    } else {
      FadeDeselected(j);
    }
  }
  W8(ColumnState() + kPrevious, R8(kColumnWord));
}

// Draw: a0 = slot (not read).
void F_001D7690(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W64(sp + 0x10, c.gpr[kS0]);
  W64(sp + 0x20, c.gpr[kS1]);
  W64(sp + 0x30, c.gpr[kS2]);
  W64(sp + 0x40, c.gpr[kRa]);
  W32(sp + 0x50, c.fpr[20]);
  W32(sp + 0x58, c.fpr[21]);
  W32(sp + 0x60, c.fpr[22]);
  c.fpr[20] = kF4;
  c.fpr[21] = kF28;
  c.fpr[22] = kF40;
  CallArgs(c, 0x001D76C8, kSectionOpen, {0x47, 0x30000, 5, 1});
  for (u32 n = 0; n < 5; ++n) {
    lifted::LoopHead(c, 0x001D76E8);
    u32 s = ColumnState();
    if (RS8(s + kVisible + n) == 0) continue;
    u32 icon = Icon(s, n);
    W32(s + kIconHighlight + kX0, FloatAdd(R32(icon + kX0), kF4));
    W32(s + kIconHighlight + kX1, FloatSub(R32(icon + kX1), kF4));
    W32(s + kIconHighlight + kAlpha, R32(HighlightAlpha(s, n)));
    CallArgs(c, 0x001D7730, kSprite, {1, s + kIconHighlight, 1});
    CallArgs(c, 0x001D7744, kSprite, {3, Icon(ColumnState(), n), 1});
    s = ColumnState();
    icon = Icon(s, n);
    const u32 x0 = R32(icon + kX0), y1 = R32(icon + kY1), y0 = R32(icon + kY0), x1 = R32(icon + kX1);
    const u32 alpha = R32(icon + kAlpha);
    const u32 tag = s + kTags + 0x60 * n;
    W32(tag + kX0, FloatAdd(x0, kF40));
    W32(tag + kY0, FloatAdd(y0, kF28));
    W32(tag + kX1, FloatAdd(x1, kF40));
    W32(tag + kY1, FloatAdd(y1, kF28));
    W32(tag + kAlpha, alpha);
    W32(s + kTagHighlight + kX0, FloatAdd(FloatAdd(x0, kF40), kF4));
    W32(s + kTagHighlight + kX1, FloatSub(R32(tag + kX1), kF4));
    W32(s + kTagHighlight + kAlpha, R32(HighlightAlpha(s, n)));
    CallArgs(c, 0x001D77B4, kSprite, {1, s + kTagHighlight, 1});
    CallArgs(c, 0x001D77CC, kSprite, {3, ColumnState() + kTags + 0x60 * n, 1});
  }
  CallFrom(c, 0x001D77E4, kSectionClose);
  c.fpr[20] = R32(sp + 0x50);
  c.fpr[21] = R32(sp + 0x58);
  c.fpr[22] = R32(sp + 0x60);
  c.gpr[kS0] = R64(sp + 0x10);
  c.gpr[kS1] = R64(sp + 0x20);
  c.gpr[kS2] = R64(sp + 0x30);
}

// Close: a0 = slot (not read).
void F_001D7810(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = ColumnState();
  if (RS8(s + kDone) == 0) return;
  const u32 k = R32(s + kOwnSlot);
  W32(kObjectUpdates + 4 * k, 0);
  W32(kObjectDraws + 4 * k, 0);
  W32(kObjectCloses + 4 * k, 0);
  CallArgs(c, 0x001D785C, kHeapFree, {s});
  W32(kColumnPanel, 0);
}

// ---- panel B, the row highlight markers ----

// Create: a0 = the layout record; v0 = 1.
void F_001D7878(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 layout = Lo(c, kA0);
  CallArgs(c, 0x001D788C, kObjectSlot, {R32(layout + kLayoutSlot)});
  const u32 k = TakenSlot(c, kRowCreate);
  W32(kObjectUpdates + 4 * k, kRowUpdate);
  W32(kObjectDraws + 4 * k, kRowDraw);
  W32(kObjectCloses + 4 * k, kRowClose);
  CallArgs(c, 0x001D78E8, kHeapAlloc, {kRowBlockSize, 0});
  u32 s = GivenBlock(c, kRowCreate, kRowBlockSize);
  W32(s + kRowOwnSlot, k);
  W32(kRowPanel, s);
  W32(s + kRowCount, R32(layout + kLayoutCount));
  W8(s + kRowPrevious, 0);
  W8(s + kRowRising, 0);
  W8(s + kRowLatch, 0);
  W8(s + kRowDone, 0);
  if (R32(s + kRowCount) != 0) {
    u32 y = kF0;
    u32 j = 0;
    do {
      lifted::LoopHead(c, 0x001D7980);
      s = RowState();
      W8(s + kRowVisible + j, 0);
      W32(RowHighlightAlpha(s, j), kF0);
      W32(s + kRowHighlightStep + 4 * j, kF0);
      W32(s + kRowGlowStep + 4 * j, kF0);
      const u32 e = Glow(s, j);
      W32(e + kX0, FloatSub(R32(layout + kLayoutLeft), kF4));
      W32(e + kY0, FloatSub(FloatAdd(y, R32(layout + kLayoutTop)), kF4));
      W32(e + kX1, FloatAdd(R32(layout + kLayoutRight), kF4));
      W8(e + kBlend, 1);
      W32(e + kZ0, kF1);
      W32(e + kZ1, kF1);
      W32(e + kRed, kF128);
      W32(e + kGreen, kF128);
      W32(e + kBlue, kF128);
      W32(e + kY1, FloatAdd(FloatAdd(y, R32(layout + kLayoutBottom)), kF4));
      W32(e + kAlpha, kF0);
      W32(e + kV1Texel, 200);
      const u64 selector = R64(e + kSelector);
      W32(e + kU0, 72);
      W32(e + kV0Texel, 176);
      W32(e + kU1, 96);
      W64(e + kSelector, (selector & ~u64{0xFF}) | 0x48);
      W8(e + kFix, 0);
      y = FloatAdd(R32(layout + kLayoutPitch), y);
      ++j;
    } while (j < R32(RowState() + kRowCount));
  }
  s = RowState();
  CallArgs(c, 0x001D7A60, kSpriteCopy, {s + kRowHighlight, s});
  s = RowState();
  const u32 h = s + kRowHighlight;
  const u64 selector = R64(h + kSelector);
  W32(h + kX0, R32(layout + kLayoutLeft));
  W8(s + kRowVisible, 1);
  W32(h + kX1, R32(layout + kLayoutRight));
  W32(h + kRed, kF255);
  W32(h + kGreen, kF134);
  W32(h + kBlue, kF45);
  W32(h + kAlpha, kF128);
  W64(h + kSelector, (selector & ~u64{0xFF}) | 0x44);
  W32(h + kU0, 48);
  W32(h + kV0Texel, 144);
  W32(h + kU1, 64);
  W32(h + kV1Texel, 160);
  Set(c, kV0, 1);
}

// Update: a0 = slot (not read).
void F_001D7B20(lifted::Context& c) {
  const u64 pad = R64(kMenuPadWord);
  if ((pad & 0x10) != 0 || (pad & 0x40) != 0) {
    W8(RowState() + kRowRising, 1);
    const u32 row = R32(kRowWord);
    if ((pad & 0x10) != 0) lifted::LoopHead(c, 0x001D7B8C);
    RestartRow(row);
  }
  if (RS32(kMenuLeaveWord) != 0) W8(RowState() + kRowLatch, 1);
  if (R32(RowState() + kRowCount) != 0) {
    u32 count = 0;
    u32 j = 0;
    do {
      lifted::LoopHead(c, 0x001D7C48);
      bool fade = RS32(kMenuDecidedWord) != 0;
      if (!fade && R8(RowState() + kRowLatch) != 0) {
        lifted::LoopHead(c, 0x001D7C60);
        fade = true;
      }
      if (fade) {
        FadeRowOut(j, count);
      } else if (j == R32(kRowWord)) {
        PulseSelectedRow(j);
      } else {
        FadeDeselectedRow(j);
      }
      ++j;
    } while (j < R32(RowState() + kRowCount));
  }
  W8(RowState() + kRowPrevious, R8(kRowWord));
}

// Draw: a0 = slot (not read).
void F_001D7E58(lifted::Context& c) {
  Frame frame(c, 64);
  W32(frame.Sp() + 48, c.fpr[20]);
  CallArgs(c, 0x001D7E7C, kSectionOpen, {0x47, 0x30000, 5, 1});
  if (R32(RowState() + kRowCount) != 0) {
    u32 j = 0;
    do {
      lifted::LoopHead(c, 0x001D7EA0);
      const u32 s = RowState();
      if (R8(s + kRowVisible + j) != 0) {
        const u32 e = Glow(s, j);
        W32(s + kRowHighlight + kY0, FloatAdd(kF4, R32(e + kY0)));
        W32(s + kRowHighlight + kY1, FloatSub(R32(e + kY1), kF4));
        W32(s + kRowHighlight + kAlpha, R32(RowHighlightAlpha(s, j)));
        CallArgs(c, 0x001D7EE0, kSprite, {1, s + kRowHighlight, 1});
        CallArgs(c, 0x001D7EF4, kSprite, {3, Glow(RowState(), j), 1});
      }
      ++j;
    } while (j < R32(RowState() + kRowCount));
  }
  CallFrom(c, 0x001D7F14, kSectionClose);
  c.fpr[20] = R32(frame.Sp() + 48);
}

// Close: a0 = slot (not read).
void F_001D7F38(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = RowState();
  if (R8(s + kRowDone) == 0) return;
  const u32 k = R32(s + kRowOwnSlot);
  W32(kObjectUpdates + 4 * k, 0);
  W32(kObjectDraws + 4 * k, 0);
  W32(kObjectCloses + 4 * k, 0);
  CallArgs(c, 0x001D7F84, kHeapFree, {s});
  W32(kRowPanel, 0);
}

// ---- panel C, the colour swatch strip ----

// Create: no argument.
void F_001D7FA0(lifted::Context& c) {
  Frame frame(c, 32);
  CallArgs(c, 0x001D7FAC, kObjectSlot, {321});
  const u32 k = TakenSlot(c, kSwatchCreate);
  W32(kObjectUpdates + 4 * k, kSwatchUpdate);
  W32(kObjectDraws + 4 * k, kSwatchDraw);
  W32(kObjectCloses + 4 * k, kSwatchClose);
  CallArgs(c, 0x001D8008, kHeapAlloc, {112, 0});
  const u32 s = GivenBlock(c, kSwatchCreate, 112);
  W32(s + kSwatchOwnSlot, k);
  W32(kSwatchPanel, s);
  StoreBlock(s + kSwatchBlock);
  W8(s + kSwatchLatch, 0);
  W32(s + kSwatchAge, 0);
  W8(s + kSwatchDone, 0);
  W8(s + kBlend, 1);
  W32(s + kX0, kF48);
  W32(s + kY0, kF360);
  W32(s + kX1, kF84);
  W32(s + kY1, kF384);
  W32(s + kZ1, kF1);
  W32(s + kBlue, kF220);
  W32(s + kZ0, kF1);
  W32(s + kRed, kF220);
  W32(s + kGreen, kF220);
  W32(s + kAlpha, kF0);
  const u64 selector = R64(s + kSelector);
  W32(s + kV1Texel, 127);
  W32(s + kU0, 5);
  W32(s + kV0Texel, 117);
  W32(s + kU1, 55);
  W64(s + kSelector, (selector & ~u64{0xFF}) | 0x44);
  W8(s + kFix, 0);
}

// Update: a0 = slot (not read).
void F_001D8120(lifted::Context& c) {
  const u32 s = R32(kSwatchPanel);
  if (RS32(kMenuLeaveWord) != 0) W8(s + kSwatchLatch, 1);
  const bool decided = RS32(kMenuDecidedWord) != 0;
  if (!decided && R8(s + kSwatchLatch) == 0) {
    const u32 a = FloatAdd(R32(s + kAlpha), R32(kSwatchFadeIn));
    W32(s + kAlpha, Below(a, kF128) ? a : kF128);
  } else {
    if (!decided) lifted::LoopHead(c, 0x001D8154);
    const u32 a = FloatSub(R32(s + kAlpha), R32(kSwatchFadeOut));
    if (FloatValue(a) > 0.0f) {
      W32(s + kAlpha, a);
    } else {
      W32(s + kAlpha, kF0);
      W8(s + kSwatchDone, 1);
    }
  }
  CountAge(s + kSwatchAge);
}

// Draw: a0 = slot (not read).
void F_001D81D8(lifted::Context& c) {
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  W32(sp + 120, c.fpr[21]);
  W32(sp + 112, c.fpr[20]);
  CallArgs(c, 0x001D8210, kSectionOpen, {0x47, 0x30000, 5, 1});
  const u32 scale = R32(kSwatchScale);
  u32 s = R32(kSwatchPanel);
  W32(sp + 0, R32(s + kX0));
  W32(sp + 4, R32(s + kX1));
  for (u32 i = 0; i < 5; ++i) {
    lifted::LoopHead(c, 0x001D8248);
    s = R32(kSwatchPanel);
    const u32 p = kWorkingTable + 64 * R32(s + kSwatchBlock) + 12 * i;
    W32(s + kRed, FloatMul(scale, FloatFromInt(R32(p))));
    W32(s + kGreen, FloatMul(scale, FloatFromInt(R32(p + 4))));
    W32(s + kBlue, FloatMul(scale, FloatFromInt(R32(p + 8))));
    CallArgs(c, 0x001D82A4, kSprite, {1, s, 1});
    s = R32(kSwatchPanel);
    const u32 x1 = R32(s + kX1), x0 = R32(s + kX0);
    W32(s + kX0, FloatAdd(kF56, x0));
    W32(s + kX1, FloatAdd(kF56, x1));
  }
  s = R32(kSwatchPanel);
  W32(s + kX0, R32(sp + 0));
  W32(s + kX1, R32(sp + 4));
  CallFrom(c, 0x001D82D8, kSectionClose);
  c.fpr[21] = R32(sp + 120);
  c.fpr[20] = R32(sp + 112);
}

// Close: a0 = slot (not read).
void F_001D8308(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(kSwatchPanel);
  if (R8(s + kSwatchDone) == 0) return;
  const u32 k = R32(s + kSwatchOwnSlot);
  W32(kObjectUpdates + 4 * k, 0);
  W32(kObjectDraws + 4 * k, 0);
  W32(kObjectCloses + 4 * k, 0);
  CallArgs(c, 0x001D8354, kHeapFree, {s});
  W32(kSwatchPanel, 0);
}

// ---- panel D, the value bar panel ----

// Create: no argument.
void F_001D8370(lifted::Context& c) {
  Frame frame(c, 48);
  W32(frame.Sp() + 32, c.fpr[20]);
  CallArgs(c, 0x001D8380, kObjectSlot, {50});
  const u32 k = TakenSlot(c, kBarCreate);
  W32(kObjectUpdates + 4 * k, kBarUpdate);
  W32(kObjectDraws + 4 * k, kBarDraw);
  W32(kObjectCloses + 4 * k, kBarClose);
  CallArgs(c, 0x001D83DC, kHeapAlloc, {224, 0});
  u32 s = GivenBlock(c, kBarCreate, 224);
  W32(s + kBarOwnSlot, k);
  W32(kBarPanel, s);
  StoreBlock(R32(kBarPanel) + kBarBlock);
  s = R32(kBarPanel);
  W8(s + kBarLatch, 0);
  W32(s + kBarAge, 0);
  W8(s + kBarDone, 0);
  W8(s + kQuadBlend, 1);
  PutColour(s + kBarLeftColours, 245, 9, 23);
  PutColour(s + kBarRightColours, 249, 131, 26);
  PutColour(s + kBarLeftColours + 16, 8, 163, 79);
  PutColour(s + kBarRightColours + 16, 139, 210, 66);
  PutColour(s + kBarLeftColours + 32, 49, 26, 212);
  PutColour(s + kBarRightColours + 32, 37, 117, 217);
  W32(s + kQuadX0, kF64);
  W32(s + kQuadY0, R32(kBarTop));
  W32(s + kQuadY1, kF308);
  W32(s + kQuadZ0, kF1);
  W32(s + kQuadZ1, kF1);
  W32(s + kQuadX1, kF0);
  W32(s + kQuadLeftAlpha, kF0);
  W32(s + kQuadRightAlpha, kF0);
  W64(s + kQuadSelector, (R64(s + kQuadSelector) & ~u64{0xFF}) | 0x44);
  W32(s + kQuadV1, 127);
  W32(s + kQuadU0, 5);
  W32(s + kQuadV0, 117);
  W32(s + kQuadU1, 55);
  W8(s + kQuadFix, 0);
  c.fpr[20] = R32(frame.Sp() + 32);
}

// Update: a0 = slot (not read).
void F_001D85A8(lifted::Context& c) {
  const u32 s = R32(kBarPanel);
  if (RS32(kMenuLeaveWord) != 0) W8(s + kBarLatch, 1);
  const bool decided = RS32(kMenuDecidedWord) != 0;
  if (!decided && R8(s + kBarLatch) == 0) {
    const u32 step = R32(kBarFadeIn);
    const u32 a = FloatAdd(R32(s + kQuadLeftAlpha), step);
    if (Below(a, kF128)) {
      W32(s + kQuadLeftAlpha, a);
      W32(s + kQuadRightAlpha, FloatAdd(R32(s + kQuadRightAlpha), step));
    } else {
      W32(s + kQuadRightAlpha, kF128);
      W32(s + kQuadLeftAlpha, kF128);
    }
  } else {
    if (!decided) lifted::LoopHead(c, 0x001D85DC);
    const u32 step = R32(kBarFadeOut);
    const u32 a = FloatSub(R32(s + kQuadLeftAlpha), step);
    if (FloatValue(a) > 0.0f) {
      W32(s + kQuadLeftAlpha, a);
      W32(s + kQuadRightAlpha, FloatSub(R32(s + kQuadRightAlpha), step));
    } else {
      W32(s + kQuadRightAlpha, kF0);
      W8(s + kBarDone, 1);
      W32(s + kQuadLeftAlpha, kF0);
    }
  }
  CountAge(s + kBarAge);
}

// Draw: a0 = slot (not read).
void F_001D8680(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W32(sp + 104, c.fpr[21]);
  W32(sp + 96, c.fpr[20]);
  CallArgs(c, 0x001D86B4, kSectionOpen, {0x47, 0x30000, 5, 1});
  u32 s = R32(kBarPanel);
  W32(sp + 0, R32(s + kQuadY0));
  W32(sp + 4, R32(s + kQuadY1));
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x001D86F0);
    s = R32(kBarPanel);
    const u32 v = R32(kWorkingTable + 64 * R32(s + kBarBlock) + 12 * R32(kColumnWord) + 4 * i);
    W32(s + kQuadX1, FloatAdd(FloatFromInt(v), kF64));
    for (u32 ch = 0; ch < 3; ++ch) W32(s + kQuadLeft + 4 * ch, R32(s + kBarLeftColours + 16 * i + 4 * ch));
    for (u32 ch = 0; ch < 3; ++ch) W32(s + kQuadRight + 4 * ch, R32(s + kBarRightColours + 16 * i + 4 * ch));
    CallArgs(c, 0x001D8768, kShadedQuad, {1, s, 1});
    s = R32(kBarPanel);
    W32(s + kQuadY0, FloatAdd(R32(s + kQuadY0), kF16));
    W32(s + kQuadY1, FloatAdd(R32(s + kQuadY1), kF16));
  }
  s = R32(kBarPanel);
  W32(s + kQuadY0, R32(sp + 0));
  W32(s + kQuadY1, R32(sp + 4));
  CallFrom(c, 0x001D87A0, kSectionClose);
  c.fpr[21] = R32(sp + 104);
  c.fpr[20] = R32(sp + 96);
}

// Close: a0 = slot (not read).
void F_001D87D0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(kBarPanel);
  if (R8(s + kBarDone) == 0) return;
  const u32 k = R32(s + kBarOwnSlot);
  W32(kObjectUpdates + 4 * k, 0);
  W32(kObjectDraws + 4 * k, 0);
  W32(kObjectCloses + 4 * k, 0);
  CallArgs(c, 0x001D881C, kHeapFree, {s});
  W32(kBarPanel, 0);
}

// ---- panel E, the value number panel ----

// Create: no argument.
void F_001D8838(lifted::Context& c) {
  Frame frame(c, 32);
  CallArgs(c, 0x001D8844, kObjectSlot, {48});
  const u32 k = TakenSlot(c, kNumberCreate);
  W32(kObjectUpdates + 4 * k, kNumberUpdate);
  W32(kObjectDraws + 4 * k, kNumberDraw);
  W32(kObjectCloses + 4 * k, kNumberClose);
  CallArgs(c, 0x001D88A0, kHeapAlloc, {496, 0});
  u32 s = GivenBlock(c, kNumberCreate, 496);
  W32(s + kNumberOwnSlot, k);
  W32(s + kNumberAge, 0);
  W32(kNumberPanel, s);
  StoreBlock(R32(kNumberPanel) + kNumberBlock);
  W8(R32(kNumberPanel) + kNumberLatch, 0);
  W8(R32(kNumberPanel) + kNumberDone, 0);
  W8(R32(kNumberPanel) + kCrossFade, 1);
  const u32 column = R32(kColumnWord);
  s = R32(kNumberPanel);
  W8(s + kTextGlyphBlend, 1);
  W32(s + kAlphaA, kF0);
  W32(s + kAlphaB, kF0);
  W32(s + kShownColumn, column);
  const u64 blend = R64(s + kTextBlendWord);
  W32(s + kFirstLineY, kF300);
  W32(s + kTextDepth, kF1);
  W32(s + kTextRed, kF210);
  W8(s + kTextOptionByte, 0);
  W32(s + kTextX, kF0);
  W32(s + kTextY, kF300);
  W32(s + kTextBlue, kF210);
  W64(s + kTextBlendWord, (blend & ~u64{0xFF}) | 0x48);
  W32(s + kTextGreen, kF210);
  W8(s + kTextFix, 0);
  W32(s + kTextAlpha, kF0);
  W32(s + kTextOption, 0);
}

// Update: a0 = slot (not read).
void F_001D8998(lifted::Context& c) {
  const u32 s = R32(kNumberPanel);
  if (RS32(kMenuLeaveWord) != 0) W8(s + kNumberLatch, 1);
  if ((R64(kMenuPadWord) & 0x10000000u) != 0) W8(s + kCrossFade, 1);
  if (RS32(kMenuDecidedWord) != 0 || R8(s + kNumberLatch) != 0) {
    const u32 step = R32(kNumberFadeOut);
    for (u32 side = 0; side < 2; ++side) {
      lifted::LoopHead(c, 0x001D8A00);
      const u32 at = s + kAlphaA + 4 * side;
      const u32 a = FloatSub(R32(at), step);
      W32(at, FloatValue(a) > 0.0f ? a : kF0);
    }
    if (IsZero(R32(s + kAlphaA)) && IsZero(R32(s + kAlphaB))) W8(s + kNumberDone, 1);
  } else if (R8(s + kCrossFade) != 0) {
    const u32 a = FloatSub(R32(s + kAlphaA), R32(kCrossFadeDown));
    W32(s + kAlphaA, FloatValue(a) > 0.0f ? a : kF0);
    const u32 b = FloatAdd(R32(kCrossFadeUp), R32(s + kAlphaB));
    W32(s + kAlphaB, Below(b, kF128) ? b : kF128);
    if (IsZero(R32(s + kAlphaA)) && FloatValue(R32(s + kAlphaB)) == FloatValue(kF128)) {
      W8(s + kCrossFade, 0);
      W32(s + kAlphaB, kF0);
      W32(s + kShownColumn, R32(kColumnWord));
      W32(s + kAlphaA, kF128);
    }
  }
  const u32 n = R32(s + kNumberAge);
  if (n <= 999999) W32(s + kNumberAge, n + 1);
}

// Draw: a0 = slot (not read).
void F_001D8B30(lifted::Context& c) {
  Frame frame(c, 176);
  const u32 sp = frame.Sp();
  W32(sp + 168, c.fpr[21]);
  W32(sp + 160, c.fpr[20]);
  CallArgs(c, 0x001D8B60, kSectionOpen, {0x47, 0x30000, 5, 1});
  DrawNumberSide(c, sp, kAlphaA, kRightEdgeA, true, 0x001D8BB0, 0x001D8BE0);
  DrawNumberSide(c, sp, kAlphaB, kRightEdgeB, false, 0x001D8C78, 0x001D8CA8);
  CallFrom(c, 0x001D8CF4, kSectionClose);
  c.fpr[21] = R32(sp + 168);
  c.fpr[20] = R32(sp + 160);
}

// Close: a0 = slot (not read).
void F_001D8D28(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(kNumberPanel);
  if (R8(s + kNumberDone) == 0) return;
  const u32 k = R32(s + kNumberOwnSlot);
  W32(kObjectUpdates + 4 * k, 0);
  W32(kObjectDraws + 4 * k, 0);
  W32(kObjectCloses + 4 * k, 0);
  CallArgs(c, 0x001D8D74, kHeapFree, {s});
  W32(kNumberPanel, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D6D08, F_001D6D08, nullptr, 148},
    {0x001D6DA0, F_001D6DA0, nullptr, 216},
    {0x001D6E78, F_001D6E78, nullptr, 324},
    {0x001D6FC0, F_001D6FC0, nullptr, 1008},
    {0x001D73B0, F_001D73B0, nullptr, 736},
    {0x001D7690, F_001D7690, nullptr, 384},
    {0x001D7810, F_001D7810, nullptr, 100},
    {0x001D7878, F_001D7878, nullptr, 680},
    {0x001D7B20, F_001D7B20, nullptr, 820},
    {0x001D7E58, F_001D7E58, nullptr, 220},
    {0x001D7F38, F_001D7F38, nullptr, 100},
    {0x001D7FA0, F_001D7FA0, nullptr, 380},
    {0x001D8120, F_001D8120, nullptr, 180},
    {0x001D81D8, F_001D81D8, nullptr, 304},
    {0x001D8308, F_001D8308, nullptr, 100},
    {0x001D8370, F_001D8370, nullptr, 568},
    {0x001D85A8, F_001D85A8, nullptr, 216},
    {0x001D8680, F_001D8680, nullptr, 332},
    {0x001D87D0, F_001D87D0, nullptr, 100},
    {0x001D8838, F_001D8838, nullptr, 352},
    {0x001D8998, F_001D8998, nullptr, 408},
    {0x001D8B30, F_001D8B30, nullptr, 500},
    {0x001D8D28, F_001D8D28, nullptr, 100},
};
