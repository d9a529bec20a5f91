// The preview-panel menu screen's running half (guest 0x1d5ca8-0x1d8d8b): its frame update (the
// appearance of the main list, the picture refresh, the pad chain of confirm, cancel, TRIANGLE and
// the directions, the item-page build-up with its item-name switch, the main-list rebuild, the
// leave sequence and the frame counter); its pass-B routine,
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
//  - The confirmation answer keeps s0 and ra at sp+0 and sp+16 of a 32-byte frame, the discard
//    answer ra at sp+0 of a 16-byte frame, both written on entry, before the answer byte is
//    read. The discard answer's last auto-repeat call is a tail call: sp and ra are given back
//    first.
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
//  - The panels' create routines stop the run (lifted::UnknownCase, with the create's
//    address) when the slot request answers -1 (the index is -1) or when menu heap 0 gives no
//    block (the index is the size asked); what a panel does then is not known.
//  - The frame update F_001D5CA8 is in the per-instruction form: one budget unit per guest
//    instruction, every instruction an entry of its computed jump jr a0 at 0x1d6958 (through
//    StretchEntry of slice_helpers.h). Its code is cut into stretches at its known addresses
//    (branch targets, call sites with their delay slots and return addresses, loop heads, the
//    jump and its case blocks); a stretch is charged as one straight run from where it is
//    entered to the next named address, also when its own branch leaves it earlier, and an entry
//    inside a stretch runs the stretch as from its first instruction. A few stretch ends whose
//    addresses are not known are placed where the code's order puts them: the ends of the two
//    window loops' passes (0x1d5d40, 0x1d6bac) and the head of the rebuild loop after its three
//    set-up moves (0x1d6b54). The per-pass runs of the table copies are charged from their loop
//    heads to the next named address.
//  - The frame update leaves through zo2zori::Dispatch (lifted::TailCall) when its jump word is
//    not one of its instructions, after loading back its saved registers and giving back its
//    frame; the return's delay slot entered alone gives back the frame and goes on at 0x1d6d08.
//  - When the leave sequence finds no free special slot (index 5), the frame update stops the
//    run (lifted::UnknownCase with its address and the index 5): what the screen does then
//    is not known.
//  - Every step of the frame update starts at one of its named addresses, and each named address
//    has its case; the switch's default is an internal check (lifted::Unreachable), not a stop of
//    the game's code.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu services ----

// ---- the menu words and the screen's records ----

constexpr u32 kStoreSlot = 0xA43A, kStoredTables = 0x8DE0, kStoredTableStride = 0x300;

// The screen's state block.
constexpr u32 kStateScreenSlot = 0xA90, kStateByte = 0xAA9, kStateCloseFlag = 0xAAC;

// ---- float constants of the code (bit patterns) ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kF4 = 0x40800000, kF5 = 0x40A00000, kF16 = 0x41800000;
constexpr u32 kF28 = 0x41E00000, kF32 = 0x42000000, kF40 = 0x42200000, kF48 = 0x42400000, kF45 = 0x42340000,
              kF51 = 0x424C0000;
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

// The object slot a list panel's create routine asked for, as the slot request answered it; a
// taken slot (-1) stops the run, the index being the answer.
u32 TakenSlot(Context& c, u32 create) {
  const i32 slot = V0(c);
  if (slot < 0) lifted::UnknownCase(create, static_cast<u32>(slot));
  return static_cast<u32>(slot);
}

// The state block a list panel's create routine asked menu heap 0 for; no block (0) stops the
// run, the index being the size asked.
u32 GivenBlock(Context& c, u32 create, u32 size) {
  const u32 block = Lo(c, kV0);
  if (block == 0) lifted::UnknownCase(create, size);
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

constexpr u32 kColumnSlot = 46, kColumnBlockSize = 0x4D0;

// Its state block: icon blocks at +0x60j, tag blocks at +0x1e0 + 0x60j, the two highlights.
constexpr u32 kTags = 0x1E0, kIconHighlight = 0x3C0, kTagHighlight = 0x420, kOwnSlot = 0x480;
constexpr u32 kHighlightAlpha = 0x488, kIconFadeStep = 0x49C, kHighlightFadeStep = 0x4B0;
constexpr u32 kVisible = 0x4C4, kDone = 0x4C9, kLeaving = 0x4CA, kPrevious = 0x4CB, kRising = 0x4CC;

// game::kColumnPanel: address of its state block
u32 ColumnState() { return R32(game::kColumnPanel); }
u32 Icon(u32 s, u32 j) { return s + 0x60 * j; }
u32 IconAlpha(u32 s, u32 j) { return Icon(s, j) + kAlpha; }
u32 HighlightAlpha(u32 s, u32 j) { return s + kHighlightAlpha + 4 * j; }

// The update's fade-out of column j; count is the columns found out in this update.
void FadeColumnOut(u32 j, u32& count) {
  const u32 s = ColumnState();
  const u32 step = R32(game::kFadeOutStep43FC88);
  if (FloatValue(FloatSub(R32(HighlightAlpha(s, j)), step)) > 0.0f) {
    const u32 icon = FloatSub(R32(IconAlpha(s, j)), step);
    W32(IconAlpha(s, j), icon);
    if (FloatBelow(icon, kF0)) W32(IconAlpha(s, j), kF0);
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
    const u32 rise = R32(game::kRisingStep);
    const u32 a = FloatAdd(rise, R32(IconAlpha(s, j)));
    if (FloatBelow(a, kF128)) {
      W32(IconAlpha(s, j), a);
      const u32 h = FloatAdd(rise, R32(HighlightAlpha(s, j)));
      W32(HighlightAlpha(s, j), h);
      if (FloatAbove(h, kF128)) W32(HighlightAlpha(s, j), kF128);
    } else {
      W32(HighlightAlpha(s, j), kF128);
      W32(IconAlpha(s, j), kF128);
      W8(s + kRising, 0);
    }
    return;
  }
  const u32 a = FloatSub(R32(IconAlpha(s, j)), R32(game::kFallingStep));
  if (FloatAbove(a, kF32)) {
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

constexpr u32 kRowBlockSize = 1216;

// Its layout record (the create's a0).
constexpr u32 kLayoutLeft = 0, kLayoutTop = 4, kLayoutRight = 8, kLayoutBottom = 12, kLayoutPitch = 16;
constexpr u32 kLayoutCount = 32, kLayoutSlot = 44;

// Its state block: glow blocks at +96j, the highlight block, the per-row arrays.
constexpr u32 kRowHighlight = 960, kRowOwnSlot = 1056, kRowCount = 1064, kRowHighlightAlpha = 1068;
constexpr u32 kRowGlowStep = 1108, kRowHighlightStep = 1148, kRowVisible = 1188, kRowPrevious = 1198;
constexpr u32 kRowRising = 1199, kRowDone = 1200, kRowLatch = 1201;

// game::kRowPanel: address of its state block
u32 RowState() { return R32(game::kRowPanel); }
u32 Glow(u32 s, u32 j) { return s + 96 * j; }
u32 GlowAlpha(u32 s, u32 j) { return Glow(s, j) + kAlpha; }
u32 RowHighlightAlpha(u32 s, u32 j) { return s + kRowHighlightAlpha + 4 * j; }

// The update's fade-out of row j; count is the rows found out in this update.
void FadeRowOut(u32 j, u32& count) {
  const u32 s = RowState();
  const u32 step = R32(game::kRowFadeOutStep);
  if (FloatValue(FloatSub(R32(RowHighlightAlpha(s, j)), step)) > 0.0f) {
    const u32 g = FloatSub(R32(GlowAlpha(s, j)), step);
    W32(GlowAlpha(s, j), g);
    if (FloatBelow(g, kF0)) W32(GlowAlpha(s, j), kF0);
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
    const u32 rise = R32(game::kRowRisingStep);
    const u32 g = FloatAdd(rise, R32(GlowAlpha(s, j)));
    if (FloatBelow(g, kF128)) {
      W32(GlowAlpha(s, j), g);
      const u32 h = FloatAdd(rise, R32(RowHighlightAlpha(s, j)));
      W32(RowHighlightAlpha(s, j), h);
      if (FloatAbove(h, kF128)) W32(RowHighlightAlpha(s, j), kF128);
    } else {
      W32(RowHighlightAlpha(s, j), kF128);
      W32(GlowAlpha(s, j), kF128);
      W8(s + kRowRising, 0);
    }
    return;
  }
  const u32 g = FloatSub(R32(GlowAlpha(s, j)), R32(game::kRowFallingStep));
  if (FloatAbove(g, kF32)) {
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
  const u32 w = R32(game::kItemWord);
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

// One side of the value number panel's draw: its three lines at the alpha at alpha_at, right-
// aligned against the float at edge_at, from the shown column (side A) or the column word.
void DrawNumberSide(Context& c, u32 sp, u32 alpha_at, u32 edge_at, bool shown_column, u32 head, u32 sites) {
  // game::kNumberPanel: address of its state block
  u32 s = R32(game::kNumberPanel);
  if (IsZero(R32(s + alpha_at))) return;
  W32(s + kTextAlpha, R32(s + alpha_at));
  W32(s + kTextY, R32(s + kFirstLineY));
  const u32 edge = R32(edge_at);
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, head);
    s = R32(game::kNumberPanel);
    const u32 column = shown_column ? R32(s + kShownColumn) : R32(game::kColumnWord);
    const u32 v = R32(game::kColourTableA + 64 * R32(s + kNumberBlock) + 12 * column + 4 * i);
    CallArgs(c, sites, game::kSprintf, {sp, game::kNumberFormat, v});
    W32(R32(game::kNumberPanel) + kTextAddress, sp);
    CallArgs(c, sites + 16, game::kTextWidth, {sp});
    const u32 w = Lo(c, kV0);
    s = R32(game::kNumberPanel);
    W32(s + kTextX, FloatSub(edge, FloatFromInt(w)));
    CallArgs(c, sites + 44, game::kDrawText, {s});
    s = R32(game::kNumberPanel);
    W32(s + kTextY, FloatAdd(kF16, R32(s + kTextY)));
  }
}

}  // namespace

// ---- the screen's pass-B routine and the dialog answer routines ----

// The pass-B routine: a0 = screen slot (not read).
void F_001D6D08(lifted::Context& c) {
  Frame frame(c, 16);
  // game::kScreenWord: address of the screen's state block
  if (RS8(R32(game::kScreenWord) + kStateCloseFlag) == 0) return;
  CallArgs(c, 0x001D6D24, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, 0x001D6D34, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, 0x001D6D44, game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, 0x001D6D54, game::kRepeatOff, {1, 0, 0x40});
  const u32 slot = R32(R32(game::kScreenWord) + kStateScreenSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, 0x001D6D84, game::kHeapFree, {R32(game::kScreenWord)});
  W32(game::kScreenWord, 0);
}

// The confirmation dialog's answer routine: the answer in the byte 0x421978.
void F_001D6DA0(lifted::Context& c) {
  Frame frame(c, 32);
  W64(frame.Sp(), c.gpr[kS0]);
  W64(frame.Sp() + 16, c.gpr[kRa]);
  if (RS8(game::kAnswer) == 0) {
    CallArgs(c, 0x001D6DC0, game::kPanelPictures, {game::kColourTableB});
    // game::kDataWord: address of the record of stored tables
    const u32 record = R32(game::kDataWord);
    for (u32 b = 0; b < 4; ++b) {
      lifted::LoopHead(c, 0x001D6DF0);
      for (u32 col = 0; col < 5; ++col) {
        lifted::LoopHead(c, 0x001D6E00);
        for (u32 i = 0; i < 3; ++i) {
          const u32 offset = 64 * b + 12 * col + 4 * i;
          W32(StoredWord(record, offset), R32(game::kColourTableA + offset));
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
  if (RS8(game::kAnswer) != 0) return;
  W8(R32(game::kScreenWord) + kStateByte, 3);
  W32(game::kLeave, 1);
  const u32 record = R32(game::kDataWord);
  for (u32 b = 0; b < 4; ++b) {
    lifted::LoopHead(c, 0x001D6ED8);
    for (u32 col = 0; col < 5; ++col) {
      lifted::LoopHead(c, 0x001D6EE8);
      for (u32 i = 0; i < 3; ++i) {
        const u32 offset = 64 * b + 12 * col + 4 * i;
        W32(game::kColourTableA + offset, R32(StoredWord(record, offset)));
      }
    }
  }
  CallArgs(c, 0x001D6F54, game::kPanelPictures, {game::kColourTableA});
  CallArgs(c, 0x001D6F60, game::kCloseWindows, {23, 34});
  CallArgs(c, 0x001D6F70, game::kRepeatOff, {0, 0, 0x80});
  CallArgs(c, 0x001D6F80, game::kRepeatOff, {0, 0, 0x20});
  CallArgs(c, 0x001D6F90, game::kRepeatOff, {1, 0, 0x80});
  PutArgs(c, {1, 0, 0x20});
  frame.Leave();
  lifted::TailCall(c, game::kRepeatOff);
}

// ---- panel A, the column highlight markers ----

// Create: no argument; v0 = the state block.
void F_001D6FC0(lifted::Context& c) {
  Frame frame(c, 240);
  for (u32 f = 0; f < 9; ++f) W32(frame.Sp() + 0xA0 + 8 * f, c.fpr[20 + f]);
  CallArgs(c, 0x001D7020, game::kSlotAllocate, {kColumnSlot});
  const u32 k = TakenSlot(c, game::kColumnCreate);
  W32(game::kUpdateWords + 4 * k, game::kColumnUpdate);
  W32(game::kDrawWords + 4 * k, game::kColumnDraw);
  W32(game::kCloseWords + 4 * k, game::kColumnClose);
  CallArgs(c, 0x001D7090, game::kAllocate, {kColumnBlockSize, 0});
  u32 s = GivenBlock(c, game::kColumnCreate, kColumnBlockSize);
  W32(game::kColumnPanel, s);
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
    CallArgs(c, 0x001D71D4, game::kCopyBlock, {s + kTags + 0x60 * j, icon});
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
  CallArgs(c, 0x001D7234, game::kCopyBlock, {s + kIconHighlight, s});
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
  CallArgs(c, 0x001D72E0, game::kCopyBlock, {s + kTagHighlight, s + kTags});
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
  if (RS32(game::kLeave) != 0) W8(ColumnState() + kLeaving, 1);
  if ((R64(game::kMenuPadWord) & 0x10000000u) != 0) {
    u32 s = ColumnState();
    W8(s + kRising, 1);
    const u32 e = R32(game::kColumnWord);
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
    bool fade = RS32(game::kDecided) != 0;
    if (!fade && RS8(ColumnState() + kLeaving) != 0) {
      lifted::LoopHead(c, 0x001D74B4);
      fade = true;
    }
    if (fade) {
      FadeColumnOut(j, count);
    } else if (j == R32(game::kColumnWord)) {
      PulseSelected(j);
    } else {
      FadeDeselected(j);
    }
  }
  W8(ColumnState() + kPrevious, R8(game::kColumnWord));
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
  CallArgs(c, 0x001D76C8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  for (u32 n = 0; n < 5; ++n) {
    lifted::LoopHead(c, 0x001D76E8);
    u32 s = ColumnState();
    if (RS8(s + kVisible + n) == 0) continue;
    u32 icon = Icon(s, n);
    W32(s + kIconHighlight + kX0, FloatAdd(R32(icon + kX0), kF4));
    W32(s + kIconHighlight + kX1, FloatSub(R32(icon + kX1), kF4));
    W32(s + kIconHighlight + kAlpha, R32(HighlightAlpha(s, n)));
    CallArgs(c, 0x001D7730, game::kSprite, {1, s + kIconHighlight, 1});
    CallArgs(c, 0x001D7744, game::kSprite, {3, Icon(ColumnState(), n), 1});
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
    CallArgs(c, 0x001D77B4, game::kSprite, {1, s + kTagHighlight, 1});
    CallArgs(c, 0x001D77CC, game::kSprite, {3, ColumnState() + kTags + 0x60 * n, 1});
  }
  CallFrom(c, 0x001D77E4, game::kCloseSection);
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
  W32(game::kUpdateWords + 4 * k, 0);
  W32(game::kDrawWords + 4 * k, 0);
  W32(game::kCloseWords + 4 * k, 0);
  CallArgs(c, 0x001D785C, game::kHeapFree, {s});
  W32(game::kColumnPanel, 0);
}

// ---- panel B, the row highlight markers ----

// Create: a0 = the layout record; v0 = 1.
void F_001D7878(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 layout = Lo(c, kA0);
  CallArgs(c, 0x001D788C, game::kSlotAllocate, {R32(layout + kLayoutSlot)});
  const u32 k = TakenSlot(c, game::kRowCreate);
  W32(game::kUpdateWords + 4 * k, game::kRowUpdate);
  W32(game::kDrawWords + 4 * k, game::kRowDraw);
  W32(game::kCloseWords + 4 * k, game::kRowClose);
  CallArgs(c, 0x001D78E8, game::kAllocate, {kRowBlockSize, 0});
  u32 s = GivenBlock(c, game::kRowCreate, kRowBlockSize);
  W32(s + kRowOwnSlot, k);
  W32(game::kRowPanel, s);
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
  CallArgs(c, 0x001D7A60, game::kCopyBlock, {s + kRowHighlight, s});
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
  const u64 pad = R64(game::kMenuPadWord);
  if ((pad & 0x10) != 0 || (pad & 0x40) != 0) {
    W8(RowState() + kRowRising, 1);
    const u32 row = R32(game::kRowWord);
    if ((pad & 0x10) != 0) lifted::LoopHead(c, 0x001D7B8C);
    RestartRow(row);
  }
  if (RS32(game::kLeave) != 0) W8(RowState() + kRowLatch, 1);
  if (R32(RowState() + kRowCount) != 0) {
    u32 count = 0;
    u32 j = 0;
    do {
      lifted::LoopHead(c, 0x001D7C48);
      bool fade = RS32(game::kDecided) != 0;
      if (!fade && R8(RowState() + kRowLatch) != 0) {
        lifted::LoopHead(c, 0x001D7C60);
        fade = true;
      }
      if (fade) {
        FadeRowOut(j, count);
      } else if (j == R32(game::kRowWord)) {
        PulseSelectedRow(j);
      } else {
        FadeDeselectedRow(j);
      }
      ++j;
    } while (j < R32(RowState() + kRowCount));
  }
  W8(RowState() + kRowPrevious, R8(game::kRowWord));
}

// Draw: a0 = slot (not read).
void F_001D7E58(lifted::Context& c) {
  Frame frame(c, 64);
  W32(frame.Sp() + 48, c.fpr[20]);
  CallArgs(c, 0x001D7E7C, game::kOpenSection, {0x47, 0x30000, 5, 1});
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
        CallArgs(c, 0x001D7EE0, game::kSprite, {1, s + kRowHighlight, 1});
        CallArgs(c, 0x001D7EF4, game::kSprite, {3, Glow(RowState(), j), 1});
      }
      ++j;
    } while (j < R32(RowState() + kRowCount));
  }
  CallFrom(c, 0x001D7F14, game::kCloseSection);
  c.fpr[20] = R32(frame.Sp() + 48);
}

// Close: a0 = slot (not read).
void F_001D7F38(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = RowState();
  if (R8(s + kRowDone) == 0) return;
  const u32 k = R32(s + kRowOwnSlot);
  W32(game::kUpdateWords + 4 * k, 0);
  W32(game::kDrawWords + 4 * k, 0);
  W32(game::kCloseWords + 4 * k, 0);
  CallArgs(c, 0x001D7F84, game::kHeapFree, {s});
  W32(game::kRowPanel, 0);
}

// ---- panel C, the colour swatch strip ----

// Create: no argument.
void F_001D7FA0(lifted::Context& c) {
  Frame frame(c, 32);
  CallArgs(c, 0x001D7FAC, game::kSlotAllocate, {321});
  const u32 k = TakenSlot(c, game::kStripCreate);
  W32(game::kUpdateWords + 4 * k, game::kSwatchUpdate);
  W32(game::kDrawWords + 4 * k, game::kStripDraw);
  W32(game::kCloseWords + 4 * k, game::kSwatchClose);
  CallArgs(c, 0x001D8008, game::kAllocate, {112, 0});
  const u32 s = GivenBlock(c, game::kStripCreate, 112);
  W32(s + kSwatchOwnSlot, k);
  // game::kSwatchPanel, game::kBarPanel: addresses of their state blocks
  W32(game::kSwatchPanel, s);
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
  const u32 s = R32(game::kSwatchPanel);
  if (RS32(game::kLeave) != 0) W8(s + kSwatchLatch, 1);
  const bool decided = RS32(game::kDecided) != 0;
  if (!decided && R8(s + kSwatchLatch) == 0) {
    const u32 a = FloatAdd(R32(s + kAlpha), R32(kSwatchFadeIn));
    W32(s + kAlpha, FloatBelow(a, kF128) ? a : kF128);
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
  CallArgs(c, 0x001D8210, game::kOpenSection, {0x47, 0x30000, 5, 1});
  const u32 scale = R32(kSwatchScale);
  u32 s = R32(game::kSwatchPanel);
  W32(sp + 0, R32(s + kX0));
  W32(sp + 4, R32(s + kX1));
  for (u32 i = 0; i < 5; ++i) {
    lifted::LoopHead(c, 0x001D8248);
    s = R32(game::kSwatchPanel);
    const u32 p = game::kColourTableA + 64 * R32(s + kSwatchBlock) + 12 * i;
    W32(s + kRed, FloatMul(scale, FloatFromInt(R32(p))));
    W32(s + kGreen, FloatMul(scale, FloatFromInt(R32(p + 4))));
    W32(s + kBlue, FloatMul(scale, FloatFromInt(R32(p + 8))));
    CallArgs(c, 0x001D82A4, game::kSprite, {1, s, 1});
    s = R32(game::kSwatchPanel);
    const u32 x1 = R32(s + kX1), x0 = R32(s + kX0);
    W32(s + kX0, FloatAdd(kF56, x0));
    W32(s + kX1, FloatAdd(kF56, x1));
  }
  s = R32(game::kSwatchPanel);
  W32(s + kX0, R32(sp + 0));
  W32(s + kX1, R32(sp + 4));
  CallFrom(c, 0x001D82D8, game::kCloseSection);
  c.fpr[21] = R32(sp + 120);
  c.fpr[20] = R32(sp + 112);
}

// Close: a0 = slot (not read).
void F_001D8308(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(game::kSwatchPanel);
  if (R8(s + kSwatchDone) == 0) return;
  const u32 k = R32(s + kSwatchOwnSlot);
  W32(game::kUpdateWords + 4 * k, 0);
  W32(game::kDrawWords + 4 * k, 0);
  W32(game::kCloseWords + 4 * k, 0);
  CallArgs(c, 0x001D8354, game::kHeapFree, {s});
  W32(game::kSwatchPanel, 0);
}

// ---- panel D, the value bar panel ----

// Create: no argument.
void F_001D8370(lifted::Context& c) {
  Frame frame(c, 48);
  W32(frame.Sp() + 32, c.fpr[20]);
  CallArgs(c, 0x001D8380, game::kSlotAllocate, {50});
  const u32 k = TakenSlot(c, game::kBarCreate);
  W32(game::kUpdateWords + 4 * k, game::kBarUpdate);
  W32(game::kDrawWords + 4 * k, game::kBarDraw);
  W32(game::kCloseWords + 4 * k, game::kBarClose);
  CallArgs(c, 0x001D83DC, game::kAllocate, {224, 0});
  u32 s = GivenBlock(c, game::kBarCreate, 224);
  W32(s + kBarOwnSlot, k);
  W32(game::kBarPanel, s);
  StoreBlock(R32(game::kBarPanel) + kBarBlock);
  s = R32(game::kBarPanel);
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
  const u32 s = R32(game::kBarPanel);
  if (RS32(game::kLeave) != 0) W8(s + kBarLatch, 1);
  const bool decided = RS32(game::kDecided) != 0;
  if (!decided && R8(s + kBarLatch) == 0) {
    const u32 step = R32(kBarFadeIn);
    const u32 a = FloatAdd(R32(s + kQuadLeftAlpha), step);
    if (FloatBelow(a, kF128)) {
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
  CallArgs(c, 0x001D86B4, game::kOpenSection, {0x47, 0x30000, 5, 1});
  u32 s = R32(game::kBarPanel);
  W32(sp + 0, R32(s + kQuadY0));
  W32(sp + 4, R32(s + kQuadY1));
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x001D86F0);
    s = R32(game::kBarPanel);
    const u32 v = R32(game::kColourTableA + 64 * R32(s + kBarBlock) + 12 * R32(game::kColumnWord) + 4 * i);
    W32(s + kQuadX1, FloatAdd(FloatFromInt(v), kF64));
    for (u32 ch = 0; ch < 3; ++ch) W32(s + kQuadLeft + 4 * ch, R32(s + kBarLeftColours + 16 * i + 4 * ch));
    for (u32 ch = 0; ch < 3; ++ch) W32(s + kQuadRight + 4 * ch, R32(s + kBarRightColours + 16 * i + 4 * ch));
    CallArgs(c, 0x001D8768, game::kQuad, {1, s, 1});
    s = R32(game::kBarPanel);
    W32(s + kQuadY0, FloatAdd(R32(s + kQuadY0), kF16));
    W32(s + kQuadY1, FloatAdd(R32(s + kQuadY1), kF16));
  }
  s = R32(game::kBarPanel);
  W32(s + kQuadY0, R32(sp + 0));
  W32(s + kQuadY1, R32(sp + 4));
  CallFrom(c, 0x001D87A0, game::kCloseSection);
  c.fpr[21] = R32(sp + 104);
  c.fpr[20] = R32(sp + 96);
}

// Close: a0 = slot (not read).
void F_001D87D0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(game::kBarPanel);
  if (R8(s + kBarDone) == 0) return;
  const u32 k = R32(s + kBarOwnSlot);
  W32(game::kUpdateWords + 4 * k, 0);
  W32(game::kDrawWords + 4 * k, 0);
  W32(game::kCloseWords + 4 * k, 0);
  CallArgs(c, 0x001D881C, game::kHeapFree, {s});
  W32(game::kBarPanel, 0);
}

// ---- panel E, the value number panel ----

// Create: no argument.
void F_001D8838(lifted::Context& c) {
  Frame frame(c, 32);
  CallArgs(c, 0x001D8844, game::kSlotAllocate, {48});
  const u32 k = TakenSlot(c, game::kNumberCreate);
  W32(game::kUpdateWords + 4 * k, game::kNumberUpdate);
  W32(game::kDrawWords + 4 * k, game::kNumberDraw);
  W32(game::kCloseWords + 4 * k, game::kNumberClose);
  CallArgs(c, 0x001D88A0, game::kAllocate, {496, 0});
  u32 s = GivenBlock(c, game::kNumberCreate, 496);
  W32(s + kNumberOwnSlot, k);
  W32(s + kNumberAge, 0);
  W32(game::kNumberPanel, s);
  StoreBlock(R32(game::kNumberPanel) + kNumberBlock);
  W8(R32(game::kNumberPanel) + kNumberLatch, 0);
  W8(R32(game::kNumberPanel) + kNumberDone, 0);
  W8(R32(game::kNumberPanel) + kCrossFade, 1);
  const u32 column = R32(game::kColumnWord);
  s = R32(game::kNumberPanel);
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
  const u32 s = R32(game::kNumberPanel);
  if (RS32(game::kLeave) != 0) W8(s + kNumberLatch, 1);
  if ((R64(game::kMenuPadWord) & 0x10000000u) != 0) W8(s + kCrossFade, 1);
  if (RS32(game::kDecided) != 0 || R8(s + kNumberLatch) != 0) {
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
    W32(s + kAlphaB, FloatBelow(b, kF128) ? b : kF128);
    if (IsZero(R32(s + kAlphaA)) && FloatEqual(R32(s + kAlphaB), kF128)) {
      W8(s + kCrossFade, 0);
      W32(s + kAlphaB, kF0);
      W32(s + kShownColumn, R32(game::kColumnWord));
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
  CallArgs(c, 0x001D8B60, game::kOpenSection, {0x47, 0x30000, 5, 1});
  DrawNumberSide(c, sp, kAlphaA, kRightEdgeA, true, 0x001D8BB0, 0x001D8BE0);
  DrawNumberSide(c, sp, kAlphaB, kRightEdgeB, false, 0x001D8C78, 0x001D8CA8);
  CallFrom(c, 0x001D8CF4, game::kCloseSection);
  c.fpr[21] = R32(sp + 168);
  c.fpr[20] = R32(sp + 160);
}

// Close: a0 = slot (not read).
void F_001D8D28(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 s = R32(game::kNumberPanel);
  if (R8(s + kNumberDone) == 0) return;
  const u32 k = R32(s + kNumberOwnSlot);
  W32(game::kUpdateWords + 4 * k, 0);
  W32(game::kDrawWords + 4 * k, 0);
  W32(game::kCloseWords + 4 * k, 0);
  CallArgs(c, 0x001D8D74, game::kHeapFree, {s});
  W32(game::kNumberPanel, 0);
}

// ---- the frame update ----

namespace {

constexpr u32 kFirstLine = 0x00440B00;
constexpr u32 kModelF13 = 0x0043FC7C, kModelF12 = 0x0043FC80, kModelF14 = 0x0043FC84;

// The screen's state block.
constexpr u32 kSnapshot = 0x990, kFirstName = 0xA94, kFrameCounter = 0xA9C, kStepCounter = 0xAA0;
constexpr u32 kLeaveCountdown = 0xAA4, kAppearanceOff = 0xAAB, kBox7Text = 0x780;

constexpr u32 kConfirmBit = 0x20000000, kCancelBit = 0x40000000, kTriangleBit = 0x10000000;

// The MenuDialogParams record both dialogs are opened with (float bit patterns), by offset; the
// message line's x (+0x28) and the texts (+0x50, +0x54) are filled in separately.
void PutDialogFloats(u32 sp) {
  W32(sp + 0x00, 0x43020000);  // 130.0
  W32(sp + 0x04, 0x431E0000);  // 158.0
  W32(sp + 0x08, 0x43FF0000);  // 510.0
  W32(sp + 0x10, 0x430A0000);  // 138.0
  W32(sp + 0x14, 0x43260000);  // 166.0
  W32(sp + 0x18, 0x43FB0000);  // 502.0
  W32(sp + 0x1C, 0x436E0000);  // 238.0
  W32(sp + 0x20, 0x43120000);  // 146.0
  W32(sp + 0x24, 0x432A0000);  // 170.0
}

// The address of the selected value of block (0..3): 0x1d20240 + 64 * block + 12 * column +
// 4 * row, the column word multiplied by 12.
u32 SelectedValue(Context& c, u32 block) {
  const u32 column = MultiplyLoHi(c, R32(game::kColumnWord), 12);
  return game::kColourTableA + (block << 6) + column + (R32(game::kRowWord) << 2);
}

// The named addresses of the frame update: its entry, the targets of its branches, its call
// sites with their delay slots and return addresses, its loop heads and the computed jump with
// its delay slot and case blocks.
bool UpdateNamed(u32 t) {
  switch (t) {
      case game::kScreenUpdate: case 0x001D5CF0: case 0x001D5D08: case 0x001D5D0C: case 0x001D5D20: case 0x001D5D24:
      case 0x001D5D40: case 0x001D5D54: case 0x001D5D58: case 0x001D5DA0: case 0x001D5DC8: case 0x001D5DCC:
      case 0x001D5DD0: case 0x001D5DD4: case 0x001D5DD8: case 0x001D5DDC: case 0x001D5DE0: case 0x001D5DEC:
      case 0x001D5DF8: case 0x001D5E20: case 0x001D5E30: case 0x001D5E38: case 0x001D5E3C: case 0x001D5E78:
      case 0x001D5E90: case 0x001D5EE4: case 0x001D5EE8: case 0x001D5EF8: case 0x001D5F38: case 0x001D5F3C:
      case 0x001D5F44: case 0x001D5F4C: case 0x001D5F50: case 0x001D5F54: case 0x001D5F58: case 0x001D5F74:
      case 0x001D5F78: case 0x001D605C: case 0x001D6060: case 0x001D6070: case 0x001D6080: case 0x001D6084:
      case 0x001D60D0: case 0x001D60E0: case 0x001D6148: case 0x001D6150: case 0x001D6154: case 0x001D615C:
      case 0x001D6164: case 0x001D6178: case 0x001D618C: case 0x001D61B0: case 0x001D61C8: case 0x001D6220:
      case 0x001D6228: case 0x001D6238: case 0x001D623C: case 0x001D6240: case 0x001D6244: case 0x001D6260:
      case 0x001D6264: case 0x001D6348: case 0x001D634C: case 0x001D635C: case 0x001D6364: case 0x001D6368:
      case 0x001D63B0: case 0x001D63C0: case 0x001D6430: case 0x001D6434: case 0x001D6438: case 0x001D643C:
      case 0x001D6440: case 0x001D644C: case 0x001D6450: case 0x001D645C: case 0x001D6460: case 0x001D646C:
      case 0x001D6470: case 0x001D647C: case 0x001D6480: case 0x001D6488: case 0x001D648C: case 0x001D6494:
      case 0x001D64B0: case 0x001D64B4: case 0x001D64D8: case 0x001D64DC: case 0x001D64F4: case 0x001D6508:
      case 0x001D650C: case 0x001D6530: case 0x001D6534: case 0x001D6538: case 0x001D655C: case 0x001D6560:
      case 0x001D6578: case 0x001D658C: case 0x001D6590: case 0x001D65AC: case 0x001D65B0: case 0x001D65BC:
      case 0x001D65C0: case 0x001D65C4: case 0x001D65E4: case 0x001D65F8: case 0x001D65FC: case 0x001D6614:
      case 0x001D6624: case 0x001D6628: case 0x001D6634: case 0x001D6674: case 0x001D6678: case 0x001D6680:
      case 0x001D66B8: case 0x001D66BC: case 0x001D66D0: case 0x001D6704: case 0x001D6708: case 0x001D6710:
      case 0x001D6714: case 0x001D672C: case 0x001D673C: case 0x001D6740: case 0x001D674C: case 0x001D6790:
      case 0x001D6794: case 0x001D679C: case 0x001D67D8: case 0x001D67DC: case 0x001D67F0: case 0x001D6824:
      case 0x001D6828: case 0x001D682C: case 0x001D683C: case 0x001D6870: case 0x001D6874: case 0x001D6888:
      case 0x001D6890: case 0x001D68E4: case 0x001D68E8: case 0x001D68FC: case 0x001D6900: case 0x001D6904:
      case 0x001D6908: case 0x001D6920: case 0x001D6924: case 0x001D692C: case 0x001D6930: case 0x001D6934:
      case 0x001D6958: case 0x001D695C: case 0x001D6960: case 0x001D6978: case 0x001D6990: case 0x001D69A8:
      case 0x001D69C0: case 0x001D69D4: case 0x001D69E0: case 0x001D69E8: case 0x001D69EC: case 0x001D69F4:
      case 0x001D69F8: case 0x001D6A00: case 0x001D6A04: case 0x001D6A0C: case 0x001D6A10: case 0x001D6A18:
      case 0x001D6A24: case 0x001D6A28: case 0x001D6A2C: case 0x001D6A30: case 0x001D6A3C: case 0x001D6A6C:
      case 0x001D6A70: case 0x001D6A84: case 0x001D6A88: case 0x001D6A9C: case 0x001D6AA0: case 0x001D6AB4:
      case 0x001D6AB8: case 0x001D6ACC: case 0x001D6AD0: case 0x001D6AD4: case 0x001D6AD8: case 0x001D6AE0:
      case 0x001D6AE4: case 0x001D6B00: case 0x001D6B2C: case 0x001D6B30: case 0x001D6B48: case 0x001D6B54:
      case 0x001D6B74: case 0x001D6B78: case 0x001D6B8C: case 0x001D6B90: case 0x001D6BAC: case 0x001D6BC4:
      case 0x001D6BC8: case 0x001D6C00: case 0x001D6C04: case 0x001D6C34: case 0x001D6C38: case 0x001D6C54:
      case 0x001D6C8C: case 0x001D6C90: case 0x001D6CC4: case 0x001D6D00: case 0x001D6D04:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The preview-panel screen's frame update: a0 = screen slot (not read); no result.
void F_001D5CA8(lifted::Context& c) {
  u32 sp = Sp(c);
  // The saved registers loaded back from the frame (the return's loads).
  auto restore = [&] {
    c.gpr[kRa] = R64(sp + 0xF0);
    c.gpr[kS5] = R64(sp + 0xE0);
    c.gpr[kS4] = R64(sp + 0xD0);
    c.gpr[kS3] = R64(sp + 0xC0);
    c.gpr[kS2] = R64(sp + 0xB0);
    c.gpr[kS1] = R64(sp + 0xA0);
    c.gpr[kS0] = R64(sp + 0x90);
  };
  auto state = [] { return R32(game::kScreenWord); };
  auto call = [&](u32 site, u32 target) { CallFrom(c, site, target); };
  auto sound = [&](u32 site, u32 number, u32 parameter) { CallArgs(c, site, game::kSound, {number, parameter}); };
  auto s = [&](unsigned r) { return Lo(c, r); };
  StretchEntry entry;
  u32 at = game::kScreenUpdate;
  for (;;) {
    const u32 here = at;
    at = NextNamed(here, game::kScreenClose, UpdateNamed);  // the stretch that follows, unless a case says
    entry.Charge(c, here, at);
    switch (here) {
      // ---- prologue and appearance ----
      case game::kScreenUpdate:
        sp = OpenFrame(c, 256);
        W64(sp + 0xE0, c.gpr[kS5]);
        W64(sp + 0xD0, c.gpr[kS4]);
        W64(sp + 0xF0, c.gpr[kRa]);
        W64(sp + 0xC0, c.gpr[kS3]);
        W64(sp + 0xB0, c.gpr[kS2]);
        W64(sp + 0xA0, c.gpr[kS1]);
        W64(sp + 0x90, c.gpr[kS0]);
        Set(c, kS4, 0x00400000);
        Set(c, kS5, 0x00400000);
        if (RS8(state() + kAppearanceOff) != 0) {
          at = 0x001D5DA0;
          break;
        }
        for (unsigned r : {kS0, kS1, kS3}) Set(c, r, 0);
        Set(c, kS2, 0x610);
        break;
      case 0x001D5CF0:  // the appearance loop's head: window i when the frame counter is 5 + 3i
        if (R32(state() + kFrameCounter) != 5 + s(kS3)) {
          at = 0x001D5D24;
          break;
        }
        CallArgs(c, 0x001D5D04, game::kWindow, {state() + s(kS1)});
        at = 0x001D5D0C;
        break;
      case 0x001D5D08:
        Set(c, kA0, state() + s(kS1));
        break;
      case 0x001D5D0C:
        if (s(kS0) - 1 < 6) CallArgs(c, 0x001D5D1C, game::kBox, {state() + s(kS2)});
        at = 0x001D5D24;
        break;
      case 0x001D5D20:
        Set(c, kA0, state() + s(kS2));
        break;
      case 0x001D5D24:
        Set(c, kS0, s(kS0) + 1);
        Set(c, kS1, s(kS1) + 80);
        Set(c, kS2, s(kS2) + 48);
        Set(c, kS3, s(kS3) + 3);
        if (SLo(c, kS0) < 8) at = 0x001D5CF0;
        break;
      case 0x001D5D40:
        if (R32(state() + kFrameCounter) == 30) CallArgs(c, 0x001D5D50, game::kBar, {state() + 0x820});
        at = 0x001D5D58;
        break;
      case 0x001D5D54:
        Set(c, kA0, state() + 0x820);
        break;
      case 0x001D5D58: {
        const u32 frames = R32(state() + kFrameCounter);
        if (frames == 20) {
          W32(game::kScreenState, 1);
        } else if (frames == 30 && R32(game::kDecided) == 0) {
          W32(game::kScreenState, 2);
          W32(game::kMenuCursorWord, 0);
        }
        at = 0x001D5DA0;
        break;
      }
      // ---- picture refresh and input gate ----
      case 0x001D5DA0:
        Set(c, kA0, 2);
        if (R8(state() + kStateByte) != 2) {
          at = 0x001D5DE0;
        } else if (R32(game::kItemWord) == 0) {
          call(0x001D5DC4, game::kItemZeroPicture);
          at = 0x001D5DCC;
        } else {
          at = 0x001D5DD4;
        }
        break;
      case 0x001D5DC8:
      case 0x001D5DD0:
      case 0x001D5DD8:
        break;
      case 0x001D5DCC:
        at = 0x001D5DE0;
        break;
      case 0x001D5DD4:
        call(0x001D5DD4, game::kItemPicture);
        at = 0x001D5DDC;
        break;
      case 0x001D5DDC:
        break;
      case 0x001D5DE0:
        Set(c, kS2, game::kMenuPadWord);
        Set(c, kV0, 2);
        Set(c, kS1, R32(game::kScreenState));
        Set(c, kA0, state());
        if (s(kS1) != 2) at = 0x001D682C;
        break;
      case 0x001D5DEC:
        c.gpr[kV0] = R64(game::kMenuPadWord) & kConfirmBit;
        break;
      // ---- confirm ----
      case 0x001D5DF8:
        Set(c, kS3, 0x00420000);
        if (c.gpr[kV0] == 0) {
          at = 0x001D6150;
        } else if (RS8(game::kDialog) != 0) {
          c.gpr[kV0] = R64(game::kMenuPadWord);
          at = 0x001D6154;
        } else if (R8(state() + kStateByte) != 0) {
          at = 0x001D6070;
        }
        break;
      case 0x001D5E20:
        if (R32(game::kItemWord) == 5) at = 0x001D5F44;
        break;
      case 0x001D5E30:  // open the item page
        sound(0x001D5E34, 1002, 127);
        at = 0x001D5E3C;
        break;
      case 0x001D5E38:
        break;
      case 0x001D5E3C:
        W32(game::kScreenState, 0);
        W8(state() + kStateByte, 1);
        W32(game::kLeave, 1);
        Set(c, kS0, 0);
        if (R32(game::kItemWord) != 0) at = 0x001D5EE4;
        break;
      case 0x001D5E78:  // block loop of the copy of block 1 (item 0)
        if (s(kS0) == 1) {
          Set(c, kS0, 2);
        }
        Set(c, kT0, 4);
        break;
      case 0x001D5E90: {  // five passes of three words, block 1 over block s0
        const u32 from = game::kColourTableA + 64 + 12 * (4 - s(kT0));
        const u32 to = game::kColourTableA + 64 * s(kS0) + 12 * (4 - s(kT0));
        for (u32 w = 0; w < 12; w += 4) W32(to + w, R32(from + w));
        Set(c, kT0, s(kT0) - 1);
        if (SLo(c, kT0) >= 0) {
          at = 0x001D5E90;
          break;
        }
        Set(c, kS0, s(kS0) + 1);
        if (SLo(c, kS0) < 4) at = 0x001D5E78;
        break;
      }
      case 0x001D5EE4:
        Set(c, kS0, 0);
        break;
      case 0x001D5EE8:  // block loop of the snapshot
        Set(c, kT0, 4);
        break;
      case 0x001D5EF8: {
        const u32 offset = 64 * s(kS0) + 12 * (4 - s(kT0));
        for (u32 w = 0; w < 12; w += 4) W32(state() + kSnapshot + offset + w, R32(game::kColourTableA + offset + w));
        Set(c, kT0, s(kT0) - 1);
        if (SLo(c, kT0) >= 0) {
          at = 0x001D5EF8;
          break;
        }
        Set(c, kS0, s(kS0) + 1);
        if (SLo(c, kS0) < 4) {
          at = 0x001D5EE8;
          break;
        }
        CallArgs(c, 0x001D5F34, game::kCloseWindows, {15, 22});
        at = 0x001D5F3C;
        break;
      }
      case 0x001D5F38:
        break;
      case 0x001D5F3C:
        Set(c, kA0, state());
        at = 0x001D682C;
        break;
      case 0x001D5F44:  // the confirmation dialog of item 5
        sound(0x001D5F48, 1017, 127);
        at = 0x001D5F50;
        break;
      case 0x001D5F4C:
        break;
      case 0x001D5F50:
        CallArgs(c, 0x001D5F50, game::kFindMessage, {9});
        at = 0x001D5F58;
        break;
      case 0x001D5F54:
        break;
      case 0x001D5F58: {
        const u32 text = game::kMessageTexts + MultiplyLoHi(c, Lo(c, kV0), 76);
        Set(c, kS0, text);
        CallArgs(c, 0x001D5F70, game::kCentreText, {text, sp + 0x70});
        at = 0x001D5F78;
        break;
      }
      case 0x001D5F74:
        break;
      case 0x001D5F78:
        PutDialogFloats(sp);
        W32(sp + 0x0C, 0x43760000);  // 246.0
        W32(sp + 0x28, R32(sp + 0x70));
        W32(sp + 0x2C, 0x43460000);  // 198.0
        W32(sp + 0x30, 0x433C0000);  // 188.0
        W32(sp + 0x34, 0x43760000);  // 246.0
        W32(sp + 0x38, 0x43B90000);  // 370.0
        W32(sp + 0x3C, 0x43760000);  // 246.0
        W32(sp + 0x40, 0x42D00000);  // 104.0
        W32(sp + 0x44, 2);
        W32(sp + 0x48, 100);
        W8(sp + 0x4C, 1);
        W32(sp + 0x50, kFirstLine);
        W32(sp + 0x54, s(kS0));
        W8(sp + 0x58, 2);
        CallArgs(c, 0x001D6058, game::kOpenDialog, {sp});
        at = 0x001D6060;
        break;
      case 0x001D605C:
        break;
      case 0x001D6060:
        W32(game::kAnswerRoutine, game::kConfirmAnswerRoutine);
        at = 0x001D6828;
        break;
      case 0x001D6070:  // confirm in the other states
        Set(c, kA0, state());
        if (R8(state() + kStateByte) != s(kS1)) {
          at = 0x001D682C;
          break;
        }
        sound(0x001D607C, 1002, 127);
        at = 0x001D6084;
        break;
      case 0x001D6080:
        break;
      case 0x001D6084:
        W32(game::kScreenState, 0);
        W8(state() + kStateByte, 3);
        W32(game::kLeave, 1);
        Set(c, kS0, 0);
        break;
      case 0x001D60D0:  // block loop of the write-back
        Set(c, kT0, 4);
        break;
      case 0x001D60E0: {
        const u32 offset = 64 * s(kS0) + 12 * (4 - s(kT0));
        for (u32 w = 0; w < 12; w += 4)
          W32(StoredWord(R32(game::kDataWord), offset + w), R32(game::kColourTableA + offset + w));
        Set(c, kT0, s(kT0) - 1);
        if (SLo(c, kT0) >= 0) {
          at = 0x001D60E0;
          break;
        }
        Set(c, kS0, s(kS0) + 1);
        if (SLo(c, kS0) < 4) at = 0x001D60D0;
        break;
      }
      case 0x001D6148:
        Set(c, kA0, 23);
        at = 0x001D6438;
        break;
      // ---- cancel on the item page ----
      case 0x001D6150:
        c.gpr[kV0] = R64(game::kMenuPadWord);
        break;
      case 0x001D6154:
        c.gpr[kV0] &= kCancelBit;
        break;
      case 0x001D615C: {
        const bool pressed = c.gpr[kV0] != 0;
        Set(c, kV0, 0x00420000);
        if (!pressed) at = 0x001D6488;
        break;
      }
      case 0x001D6164: {
        Set(c, kS2, 0x00420000);
        const i32 open = RS8(game::kDialog);
        c.gpr[kV0] = R64(game::kMenuPadWord);
        if (open != 0) at = 0x001D648C;
        break;
      }
      case 0x001D6178:
        Set(c, kA0, 2);
        Set(c, kV1, R8(state() + kStateByte));
        Set(c, kA1, state());
        if (s(kV1) != 2) at = 0x001D6828;
        break;
      case 0x001D618C:
        Set(c, kA2, 0);
        Set(c, kS0, 0);
        break;
      case 0x001D61B0:  // block loop of the change test
        Set(c, kT0, 4);
        break;
      case 0x001D61C8: {  // one column entry: the first unequal word sets the flag
        const u32 offset = 64 * s(kS0) + 12 * (4 - s(kT0));
        for (u32 w = 0; w < 12; w += 4) {
          if (R32(s(kA1) + kSnapshot + offset + w) != R32(game::kColourTableA + offset + w)) {
            Set(c, kA2, 1);
            break;
          }
        }
        Set(c, kT0, s(kT0) - 1);
        if (SLo(c, kT0) >= 0) {
          at = 0x001D61C8;
          break;
        }
        Set(c, kS0, s(kS0) + 1);
        if (SLo(c, kS0) < 4) at = 0x001D61B0;
        break;
      }
      case 0x001D6220:
        Set(c, kS1, 1);
        if (s(kA2) == 0) at = 0x001D635C;
        break;
      case 0x001D6228:  // changed: the discard dialog
        W8(game::kDialog, s(kS1));
        sound(0x001D6234, 1017, 127);
        at = 0x001D623C;
        break;
      case 0x001D6238:
        break;
      case 0x001D623C:
        CallArgs(c, 0x001D623C, game::kFindMessage, {9});
        at = 0x001D6244;
        break;
      case 0x001D6240:
        break;
      case 0x001D6244:
        Set(c, kS0, MultiplyLoHi(c, Lo(c, kV0), 76) + game::kMessageTexts + 76);
        CallArgs(c, 0x001D625C, game::kCentreText, {s(kS0), sp + 128});
        at = 0x001D6264;
        break;
      case 0x001D6260:
        break;
      case 0x001D6264:
        W32(sp + 0x00, 0x43020000);
        W32(sp + 0x04, 0x431E0000);
        W32(sp + 0x08, 0x43FF0000);
        W32(sp + 0x10, 0x430A0000);
        W32(sp + 0x14, 0x43260000);
        W32(sp + 0x18, 0x43FB0000);
        W32(sp + 0x1C, 0x436E0000);
        W32(sp + 0x20, 0x43120000);
        W32(sp + 0x24, 0x432A0000);
        W32(sp + 0x28, R32(sp + 128));
        W32(sp + 0x2C, 0x43460000);
        W32(sp + 0x30, 0x433C0000);
        W32(sp + 0x38, 0x43B90000);
        W32(sp + 0x3C, 0x43760000);
        W8(sp + 0x4C, 1);
        W32(sp + 0x50, kFirstLine);
        W32(sp + 0x54, s(kS0));
        W32(sp + 0x40, 0x42D00000);
        W8(sp + 0x58, 2);
        W32(sp + 0x48, 100);
        W32(sp + 0x0C, 0x43760000);
        W32(sp + 0x34, 0x43760000);
        W32(sp + 0x44, 2);
        Set(c, kA1, 100);
        Set(c, kA0, sp);
        call(0x001D6344, game::kTwoChoice);
        at = 0x001D634C;
        break;
      case 0x001D6348:
        W32(sp + 0x44, 2);
        break;
      case 0x001D634C:
        W32(game::kAnswerRoutine, game::kDiscardAnswerRoutine);
        at = 0x001D6828;
        break;
      case 0x001D635C:  // unchanged: leave the item page
        sound(0x001D6360, 1003, 127);
        at = 0x001D6368;
        break;
      case 0x001D6364:
        break;
      case 0x001D6368: {
        Set(c, kS0, 0);
        Set(c, kA0, state());
        W8(state() + kStateByte, 3);
        W32(game::kInitFlag + 0x2B0, 1);
        const u32 p = R32(game::kDataWord);
        Set(c, kA3, p + 0x8000);
        Set(c, kT3, p + kStoredTables);
        Set(c, kT2, p + kStoredTables + 4);
        Set(c, kA2, p + kStoredTables + 8);
        Set(c, kT1, kStoredTableStride);
        break;
      }
      case 0x001D63B0:  // block loop of the restore
        Set(c, kT0, 4);
        Set(c, kA1, s(kS0) + 1);
        break;
      case 0x001D63C0: {
        const u32 offset = 64 * s(kS0) + 12 * (4 - s(kT0));
        const u32 p = R32(game::kDataWord);
        for (u32 w = 0; w < 12; w += 4) {
          const u32 slot = static_cast<u32>(RS8(p + kStoreSlot));
          Set(c, kV1, MultiplyLoHi(c, slot, kStoredTableStride));
          W32(game::kColourTableA + offset + w, R32(p + kStoredTables + s(kV1) + offset + w));
        }
        Set(c, kT0, s(kT0) - 1);
        if (SLo(c, kT0) >= 0) {
          at = 0x001D63C0;
          break;
        }
        Set(c, kS0, s(kS0) + 1);
        if (SLo(c, kS0) < 4) {
          at = 0x001D63B0;
          break;
        }
        Set(c, kA0, game::kColourTableA);
        call(0x001D642C, game::kPanelPictures);
        at = 0x001D6434;
        break;
      }
      case 0x001D6430:
        Set(c, kA0, game::kColourTableA);
        break;
      // ---- the item-page close tail ----
      case 0x001D6434:
        Set(c, kA0, 23);
        break;
      case 0x001D6438:
        Set(c, kA1, 34);
        call(0x001D6438, game::kCloseWindows);
        at = 0x001D6440;
        break;
      case 0x001D643C:
        Set(c, kA1, 34);
        break;
      case 0x001D6440:
        CallArgs(c, 0x001D6448, game::kRepeatOff, {0, 0, 0x80});
        at = 0x001D6450;
        break;
      case 0x001D6450:
        CallArgs(c, 0x001D6458, game::kRepeatOff, {0, 0, 0x20});
        at = 0x001D6460;
        break;
      case 0x001D6460:
        CallArgs(c, 0x001D6468, game::kRepeatOff, {1, 0, 0x80});
        at = 0x001D6470;
        break;
      case 0x001D6470:
        CallArgs(c, 0x001D6478, game::kRepeatOff, {1, 0, 0x20});
        at = 0x001D6480;
        break;
      case 0x001D644C:
      case 0x001D645C:
      case 0x001D646C:
      case 0x001D647C:
        Set(c, kA2, here == 0x001D644C || here == 0x001D646C ? 0x80 : 0x20);
        break;
      case 0x001D6480:
        Set(c, kA0, state());
        at = 0x001D682C;
        break;
      // ---- TRIANGLE and the directions ----
      case 0x001D6488:
        c.gpr[kV0] = R64(game::kMenuPadWord);
        break;
      case 0x001D648C:
        Set(c, kV1, kTriangleBit);
        c.gpr[kV0] &= kTriangleBit;
        break;
      case 0x001D6494: {
        const bool pressed = c.gpr[kV0] != 0;
        Set(c, kV0, 0x00420000);
        if (!pressed) {
          at = 0x001D64D8;
        } else if (RS8(game::kDialog) != 0) {
          c.gpr[kV0] = R64(game::kMenuPadWord);
          at = 0x001D64DC;
        } else {
          sound(0x001D64AC, 1001, 127);
          at = 0x001D64B4;
        }
        break;
      }
      case 0x001D64B0:
        Set(c, kA1, 127);
        break;
      case 0x001D64B4: {
        Set(c, kA0, game::kScreenData);
        const u32 column = R32(game::kColumnWord) + 1;
        Set(c, kV0, column);
        W32(game::kColumnWord, static_cast<i32>(column) < 5 ? column : 0);
        at = 0x001D6828;
        break;
      }
      case 0x001D64D8:  // UP (0x10), DOWN (0x40), LEFT (0x80), RIGHT (0x20): the pad word loaded
      case 0x001D655C:
      case 0x001D65F8:
      case 0x001D6710:
        c.gpr[kV0] = R64(game::kMenuPadWord);
        break;
      case 0x001D64DC:  // the button and busy tests
      case 0x001D6560:
      case 0x001D65FC:
      case 0x001D6714: {
        const u32 load = here - 4;
        const u32 bit = load == 0x001D64D8 ? 0x10 : load == 0x001D655C ? 0x40 : load == 0x001D65F8 ? 0x80 : 0x20;
        const u32 next = load == 0x001D64D8   ? 0x001D655C
                         : load == 0x001D655C ? 0x001D65F8
                         : load == 0x001D65F8 ? 0x001D6710
                                              : 0x001D6828;
        const bool pressed = (c.gpr[kV0] & bit) != 0;
        Set(c, kV0, 0x00420000);
        if (!pressed) {
          at = next;
        } else if (RS8(game::kDialog) != 0) {
          if (load == 0x001D6710) {
            Set(c, kA0, state());
            at = 0x001D682C;
          } else {
            c.gpr[kV0] = R64(game::kMenuPadWord);
            at = next + 4;
          }
        }
        break;
      }
      case 0x001D64F4:  // UP
        Set(c, kV1, R8(state() + kStateByte));
        Set(c, kA0, 1001);
        if (s(kV1) != 0) {
          at = 0x001D6530;
          break;
        }
        sound(0x001D6504, 1001, 127);
        at = 0x001D650C;
        break;
      case 0x001D6508:
      case 0x001D6534:
      case 0x001D658C:
      case 0x001D65C0:
        Set(c, kA1, 127);
        break;
      case 0x001D650C: {
        Set(c, kV1, game::kInitFlag);
        const i32 cursor = RS32(game::kMenuCursorWord) - 1;
        W32(game::kMenuCursorWord, cursor >= 0 ? static_cast<u32>(cursor) : 5);
        at = 0x001D65B0;
        break;
      }
      case 0x001D6530:
        sound(0x001D6530, 1001, 127);
        at = 0x001D6538;
        break;
      case 0x001D6538: {
        Set(c, kV1, game::kScreenData);
        const i32 row = RS32(game::kRowWord) - 1;
        W32(game::kRowWord, row >= 0 ? static_cast<u32>(row) : 2);
        at = 0x001D65E4;
        break;
      }
      case 0x001D6578:  // DOWN
        Set(c, kV1, R8(state() + kStateByte));
        Set(c, kA0, 1001);
        if (s(kV1) != 0) {
          at = 0x001D65BC;
          break;
        }
        sound(0x001D6588, 1001, 127);
        at = 0x001D6590;
        break;
      case 0x001D6590: {
        Set(c, kA0, game::kInitFlag);
        const i32 cursor = RS32(game::kMenuCursorWord) + 1;
        W32(game::kMenuCursorWord, cursor < 6 ? static_cast<u32>(cursor) : 0);
        break;
      }
      case 0x001D65AC:
        break;
      case 0x001D65B0:
        Set(c, kV1, R32(game::kMenuCursorWord));
        W32(game::kItemWord, s(kV1));
        at = 0x001D65E4;
        break;
      case 0x001D65BC:
        sound(0x001D65BC, 1001, 127);
        at = 0x001D65C4;
        break;
      case 0x001D65C4: {
        Set(c, kA0, game::kScreenData);
        const i32 row = RS32(game::kRowWord) + 1;
        W32(game::kRowWord, row < 3 ? static_cast<u32>(row) : 0);
        break;
      }
      case 0x001D65E4:
        Set(c, kV1, R32(game::kMenuCursorWord));
        W32(game::kCursorCopy, s(kV1));
        at = 0x001D6828;
        break;
      case 0x001D6614:  // LEFT
        Set(c, kV0, 0x01D20000);
        if (R8(state() + kStateByte) == 0) at = 0x001D6828;
        break;
      case 0x001D6624:
        Set(c, kS0, game::kScreenData);
        break;
      case 0x001D6628:
        Set(c, kA1, 12);
        Set(c, kV1, R32(game::kItemWord));
        if (s(kV1) == 0) at = 0x001D6680;
        break;
      case 0x001D6634: {
        const u32 a = SelectedValue(c, R32(game::kItemWord) - 1);
        const i32 v = RS32(a);
        if (v <= 0) {
          at = 0x001D6828;
          break;
        }
        Set(c, kA0, 1012);
        W32(a, static_cast<u32>(v - 1));
        sound(0x001D6670, 1012, 45);
        at = 0x001D6678;
        break;
      }
      case 0x001D6674:
      case 0x001D66B8:
      case 0x001D67D8:
        Set(c, kA1, 45);
        break;
      case 0x001D6678:
      case 0x001D6708:
      case 0x001D6794:
        Set(c, kA0, state());
        at = 0x001D682C;
        break;
      case 0x001D6680: {
        Set(c, kS1, game::kColourTableA);
        const u32 a = SelectedValue(c, 0);
        const i32 v = RS32(a);
        if (v > 0) {
          Set(c, kA0, 1012);
          W32(a, static_cast<u32>(v - 1));
          sound(0x001D66B4, 1012, 45);
        }
        at = 0x001D66BC;
        break;
      }
      case 0x001D66BC:  // copy of block 0's value into blocks 1 to 3
      case 0x001D67DC:
        Set(c, kT0, game::kScreenData);
        Set(c, kA3, game::kColourTableA);
        Set(c, kS0, 1);
        Set(c, kT1, 12);
        break;
      case 0x001D66D0:
      case 0x001D67F0: {
        const u32 a = SelectedValue(c, 0);
        Set(c, kA1, s(kS0) << 6);
        Set(c, kS0, s(kS0) + 1);
        Set(c, kA2, SLo(c, kS0) < 4 ? 1 : 0);
        W32(a + s(kA1), R32(a));
        at = s(kA2) != 0 ? here : here + 0x38;
        break;
      }
      case 0x001D6704:  // the copy's store entered alone
      case 0x001D6824: {
        const u32 a = SelectedValue(c, 0);
        W32(a + s(kA1), R32(a));
        break;
      }
      case 0x001D672C:  // RIGHT
        Set(c, kA0, state());
        if (R8(state() + kStateByte) == 0) at = 0x001D682C;
        break;
      case 0x001D673C:
        Set(c, kS0, game::kScreenData);
        break;
      case 0x001D6740:
        if (R32(game::kItemWord) == 0) at = 0x001D679C;
        break;
      case 0x001D674C: {
        const u32 a = SelectedValue(c, R32(game::kItemWord) - 1);
        const i32 v = RS32(a);
        Set(c, kA0, static_cast<u32>(v));
        if (!(v < 200)) {
          at = 0x001D6828;
          break;
        }
        Set(c, kA1, 45);
        Set(c, kA0, 1012);
        W32(a, static_cast<u32>(v + 1));
        call(0x001D678C, game::kSound);
        at = 0x001D6794;
        break;
      }
      case 0x001D6790:  // the store of the raised value entered alone
        W32(SelectedValue(c, R32(game::kItemWord) - 1), s(kA0) + 1);
        break;
      case 0x001D679C: {
        Set(c, kS1, game::kColourTableA);
        const u32 a = SelectedValue(c, 0);
        Set(c, kA1, a);
        const i32 v = RS32(a);
        Set(c, kV1, static_cast<u32>(v));
        if (v < 200) {
          Set(c, kA0, 1012);
          W32(a, static_cast<u32>(v + 1));
          sound(0x001D67D4, 1012, 45);
        }
        at = 0x001D67DC;
        break;
      }
      // ---- the join point and the state step ----
      case 0x001D6828:
        Set(c, kA0, state());
        break;
      case 0x001D682C:
        Set(c, kS0, 1);
        Set(c, kV1, R8(Lo(c, kA0) + kStateByte));
        Set(c, kV0, 3);
        if (s(kV1) != 1) at = 0x001D6B00;
        break;
      case 0x001D683C: {  // state 1: the build-up
        const u32 steps = R32(state() + kStepCounter) + 1;
        W32(state() + kStepCounter, steps);
        if (steps < 20) {
          at = 0x001D6C00;
        } else if (steps != 20) {
          at = 0x001D6888;
        } else {
          c.fpr[13] = R32(kModelF13);
          Set(c, kA0, 0);
          c.fpr[12] = R32(kModelF12);
          c.fpr[14] = R32(kModelF14);
          c.fpr[15] = FloatMove(c.fpr[13]);
          call(0x001D686C, game::kModel);
          at = 0x001D6874;
        }
        break;
      }
      case 0x001D6870:
        c.fpr[15] = FloatMove(c.fpr[13]);
        break;
      case 0x001D6874:
        W32(game::kMenuWordE4, 8);
        W32(game::kSignal, s(kS0));
        W32(game::kLeave, 0);
        break;
      case 0x001D6888:
        Set(c, kS0, 0);
        Set(c, kS3, 0);
        break;
      case 0x001D6890: {  // the item-page loop's head: item n (s0), its time offset t (s3)
        const u32 n = s(kS0);
        if (n - 2 < 2 || n == 5 || n - 7 < 5) Set(c, kS3, s(kS3) - 3);
        Set(c, kA1, state());
        if (R32(state() + kStepCounter) - 20 != s(kS3) + 5) {
          Set(c, kS0, n + 1);
          at = 0x001D6A30;
          break;
        }
        Set(c, kA0, state() + 0x280 + MultiplyLoHi(c, n, 80));
        call(0x001D68E0, game::kWindow);
        at = 0x001D68E8;
        break;
      }
      case 0x001D68E4:
        Set(c, kA0, s(kA1) + 0x280 + MultiplyLoHi(c, s(kS0), 80));
        break;
      case 0x001D68E8:
        Set(c, kV0, 10);
        if (s(kS0) != 5) {
          at = 0x001D6A18;
          break;
        }
        CallArgs(c, 0x001D68F8, game::kSelector, {state() + 0x8A0});
        at = 0x001D6900;
        break;
      case 0x001D68FC:
        Set(c, kA0, state() + 0x8A0);
        break;
      case 0x001D6900:
        call(0x001D6900, game::kNumberCreate);
        at = 0x001D6908;
        break;
      case 0x001D6904:
        break;
      case 0x001D6908:
        Set(c, kS1, 0x01D20000);
        if (R32(game::kItemWord) != 0) {
          at = 0x001D692C;
        } else {
          CallArgs(c, 0x001D691C, game::kItemZeroPreview, {0});
          at = 0x001D6924;
        }
        break;
      case 0x001D6920:
        Set(c, kA0, 0);
        break;
      case 0x001D6924:
        at = 0x001D6934;
        break;
      case 0x001D692C:
        CallArgs(c, 0x001D692C, game::kItemPreview, {R32(game::kItemWord) - 1});
        at = 0x001D6934;
        break;
      case 0x001D6930:
        Set(c, kA0, R32(game::kItemWord) - 1);
        break;
      case 0x001D6934: {  // the item-name switch
        Set(c, kV0, game::kScreenData);
        const u32 item = R32(game::kItemWord);
        Set(c, kA0, item);
        if (item >= 5) {
          at = 0x001D69E0;
          break;
        }
        Set(c, kV1, item * 4 + game::kNameJumpTable);
        Set(c, kA0, R32(s(kV1)));
        break;
      }
      case 0x001D6958: {  // jr a0
        const u32 t = Lo(c, kA0);
        if (!entry.Jump(t, game::kScreenUpdate, game::kScreenClose, UpdateNamed, at)) {
          restore();
          CloseFrame(c, 256);
          lifted::TailCall(c, t);
          return;
        }
        break;
      }
      case 0x001D695C:
        break;
      case 0x001D6960:
      case 0x001D6978:
      case 0x001D6990:
      case 0x001D69A8:
      case 0x001D69C0: {  // case block k: the text of name record +0xa94 + k
        const u32 k = (here - 0x001D6960) / 0x18;
        Set(c, kA1, state());
        Set(c, kA0, 44);
        Set(c, kV0, R32(state() + kFirstName));
        Set(c, kV1, game::kNameTexts + 44 * k);
        at = 0x001D69D4;
        break;
      }
      case 0x001D69D4:
        Set(c, kV0, MultiplyLoHi(c, s(kV0), s(kA0)) + s(kV1));
        W32(s(kA1) + kBox7Text, s(kV0));
        break;
      case 0x001D69E0:  // the item page's four boxes
        CallArgs(c, 0x001D69E4, game::kBox, {state() + 0x760});
        at = 0x001D69EC;
        break;
      case 0x001D69E8:
      case 0x001D69F4:
      case 0x001D6A00:
      case 0x001D6A0C:
        Set(c, kA0, state() + 0x760 + 0x30 * ((here - 0x001D69E8) / 12));
        break;
      case 0x001D69EC:
        CallArgs(c, 0x001D69F0, game::kBox, {state() + 0x790});
        at = 0x001D69F8;
        break;
      case 0x001D69F8:
        CallArgs(c, 0x001D69FC, game::kBox, {state() + 0x7C0});
        at = 0x001D6A04;
        break;
      case 0x001D6A04:
        CallArgs(c, 0x001D6A08, game::kBox, {state() + 0x7F0});
        at = 0x001D6A10;
        break;
      case 0x001D6A10:
        Set(c, kS0, s(kS0) + 1);
        at = 0x001D6A30;
        break;
      case 0x001D6A18: {
        const u32 n = s(kS0);
        Set(c, kS0, n + 1);
        if (n != 10) {
          at = 0x001D6A30;
          break;
        }
        call(0x001D6A20, game::kStripCreate);
        at = 0x001D6A28;
        break;
      }
      case 0x001D6A24:
      case 0x001D6A2C:
        break;
      case 0x001D6A28:
        call(0x001D6A28, game::kBarCreate);
        at = 0x001D6A30;
        break;
      case 0x001D6A30: {
        const bool again = SLo(c, kS0) < 12;
        Set(c, kV0, again ? 1 : 0);
        Set(c, kS3, s(kS3) + 3);
        at = again ? 0x001D6890 : 0x001D6A3C;
        break;
      }
      case 0x001D6A3C:  // the end of the build-up, at step counter 50
        Set(c, kS0, game::kMenuPadWord);
        if (R32(state() + kStepCounter) - 20 != 30) {
          at = 0x001D6C04;
        } else if (R32(game::kItemWord) == 0) {
          CallArgs(c, 0x001D6A68, game::kPanelPictures, {game::kColourTableA});
          at = 0x001D6A70;
        } else {
          at = 0x001D6A70;
        }
        break;
      case 0x001D6A6C:
        Set(c, kA0, game::kColourTableA);
        break;
      case 0x001D6A70:
        CallArgs(c, 0x001D6A80, game::kRepeatOn, {0, 0, 0x80, 20, 1});
        at = 0x001D6A88;
        break;
      case 0x001D6A88:
        CallArgs(c, 0x001D6A98, game::kRepeatOn, {0, 0, 0x20, 20, 1});
        at = 0x001D6AA0;
        break;
      case 0x001D6AA0:
        CallArgs(c, 0x001D6AB0, game::kRepeatOn, {1, 0, 0x80, 20, 1});
        at = 0x001D6AB8;
        break;
      case 0x001D6AB8:
        CallArgs(c, 0x001D6AC8, game::kRepeatOn, {1, 0, 0x20, 20, 1});
        at = 0x001D6AD0;
        break;
      case 0x001D6A84:
      case 0x001D6A9C:
      case 0x001D6AB4:
      case 0x001D6ACC:
        Set(c, kT0, 1);
        break;
      case 0x001D6AD0:
        Set(c, kS0, game::kMenuPadWord);
        call(0x001D6AD0, game::kColumnCreate);
        at = 0x001D6AD8;
        break;
      case 0x001D6AD4:
        Set(c, kS0, game::kMenuPadWord);
        break;
      case 0x001D6AD8:
        CallArgs(c, 0x001D6ADC, game::kRowCreate, {state() + 0x860});
        at = 0x001D6AE4;
        break;
      case 0x001D6AE0:
        Set(c, kA0, state() + 0x860);
        break;
      case 0x001D6AE4:
        W32(game::kScreenState, 2);
        W8(state() + kStateByte, 2);
        W32(state() + kStepCounter, 0);
        at = 0x001D6C04;
        break;
      case 0x001D6B00: {  // state 3: the main list rebuilt
        if (s(kV1) != 3) {
          Set(c, kS0, game::kMenuPadWord);
          at = 0x001D6C04;
          break;
        }
        const u32 steps = R32(Lo(c, kA0) + kStepCounter) + 1;
        W32(Lo(c, kA0) + kStepCounter, steps);
        if (steps < 20) {
          at = 0x001D6C00;
        } else if (steps != 20) {
          Set(c, kS0, 0);
          at = 0x001D6B48;
        } else {
          call(0x001D6B28, game::kModelRequest);
          at = 0x001D6B30;
        }
        break;
      }
      case 0x001D6B2C:
        break;
      case 0x001D6B30:
        W32(game::kMenuWordE4, 7);
        W32(game::kSignal, s(kS0));
        W32(game::kLeave, 0);
        Set(c, kS0, 0);
        break;
      case 0x001D6B48:
        Set(c, kS1, 0);
        Set(c, kS2, 0x610);
        Set(c, kS3, 0);
        break;
      case 0x001D6B54:  // the rebuild loop's head
        if (R32(state() + kStepCounter) - 20 == s(kS3) + 5) {
          CallArgs(c, 0x001D6B70, game::kWindow, {state() + s(kS1)});
          at = 0x001D6B78;
        } else {
          at = 0x001D6B90;
        }
        break;
      case 0x001D6B74:
        Set(c, kA0, state() + s(kS1));
        break;
      case 0x001D6B78:
        if (s(kS0) - 1 < 6) {
          CallArgs(c, 0x001D6B88, game::kBox, {state() + s(kS2)});
        }
        at = 0x001D6B90;
        break;
      case 0x001D6B8C:
        Set(c, kA0, state() + s(kS2));
        break;
      case 0x001D6B90:
        Set(c, kS0, s(kS0) + 1);
        Set(c, kS1, s(kS1) + 0x50);
        Set(c, kS2, s(kS2) + 0x30);
        Set(c, kS3, s(kS3) + 3);
        if (SLo(c, kS0) < 8) at = 0x001D6B54;
        break;
      case 0x001D6BAC:
        if (R32(state() + kStepCounter) - 20 != 30) {
          Set(c, kS0, game::kMenuPadWord);
          at = 0x001D6C04;
          break;
        }
        CallArgs(c, 0x001D6BC0, game::kBar, {state() + 0x820});
        at = 0x001D6BC8;
        break;
      case 0x001D6BC4:
        Set(c, kA0, state() + 0x820);
        break;
      case 0x001D6BC8:
        if (R32(state() + kStepCounter) != 50) {
          Set(c, kS0, game::kMenuPadWord);
          at = 0x001D6C04;
          break;
        }
        W32(game::kScreenState, 2);
        W32(game::kColumnWord, 0);
        W32(game::kRowWord, 0);
        W8(state() + kStateByte, 0);
        W32(state() + kStepCounter, 0);
        at = 0x001D6C00;
        break;
      // ---- the leave sequence ----
      case 0x001D6C00:
        Set(c, kS0, game::kMenuPadWord);
        break;
      case 0x001D6C04:
        if (R32(game::kScreenState) == 0 || (R64(game::kMenuPadWord) & kCancelBit) == 0 || RS8(game::kDialog) != 0) {
          at = 0x001D6C54;
          break;
        }
        sound(0x001D6C30, 1003, 0x7F);
        at = 0x001D6C38;
        break;
      case 0x001D6C34:
        Set(c, kA1, 0x7F);
        break;
      case 0x001D6C38:
        W32(game::kScreenState, 0);
        W8(state() + kAppearanceOff, 1);
        W32(game::kDecided, 5);
        break;
      case 0x001D6C54: {
        Set(c, kS0, game::kInitFlag);
        if (R32(game::kDecided) != 5) {
          at = 0x001D6CC4;
          break;
        }
        const u32 n = R32(state() + kLeaveCountdown) + 1;
        W32(state() + kLeaveCountdown, n);
        if (n != 20) {
          at = 0x001D6CC4;
          break;
        }
        W32(game::kDecided, 0);
        W32(game::kMenuCursorWord, 0);
        W8(state() + kStateCloseFlag, 1);
        call(0x001D6C88, game::kFreeSpecial);
        at = 0x001D6C90;
        break;
      }
      case 0x001D6C8C:
        W8(state() + kStateCloseFlag, 1);
        break;
      case 0x001D6C90: {
        const u32 i = Lo(c, kV0);
        if (i >= 5) lifted::UnknownCase(game::kScreenUpdate, i);
        W32(game::kSpecialArguments + 8 * i, R32(game::kLastChoice));
        W32(game::kSpecialRoutines + 4 * i, game::kPromptInit);
        break;
      }
      // ---- the frame counter and the return ----
      case 0x001D6CC4: {
        const u32 frames = R32(state() + kFrameCounter);
        if (frames <= 99999) W32(state() + kFrameCounter, frames + 1);
        restore();
        break;
      }
      case 0x001D6D00:
        CloseFrame(c, 256);
        return;
      case 0x001D6D04:  // the return's delay slot entered alone
        CloseFrame(c, 256);
        lifted::TailCall(c, game::kScreenClose);
        return;
      default:  // every named address has its case: a fault of this translation
        lifted::Unreachable(game::kScreenUpdate, here);
    }
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D5CA8, F_001D5CA8, nullptr, 4192},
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
// clang-format on
