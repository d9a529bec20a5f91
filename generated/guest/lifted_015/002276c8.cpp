// Nested submenus and submenu cell widgets (guest 0x2276c8-0x229d5f): the third and fourth nested
// submenus' screen handlers, the fourth's launcher, set-up and frame loop; the image block and
// palette accessors; the cursor cell with glow; the gauge bar cell and the level setter; the corner
// frame cell; the tile move start and the submenu tile widget; the submenu picture widget; the
// option box widget; the colour component panel (all but its closing step).
//
// How these functions are written:
//  - The two pairs of screen handlers are one body each over the pair's globals (record word,
//    driver started flag, driver work record word).
//  - The launcher 0x227858 sets a0 = 0 and jumps into the set-up (a tail call); the set-up
//    ends with v0 = 0.
//  - Frames: the cursor maker builds its sprite record at sp+0 of 64 bytes; the gauge maker its
//    child record at sp+0 of 64 (16-byte aligned); the corner frame maker its sprite record at
//    sp+0 of 64; the tile maker its rectangle at sp+0 and its sprite record at sp+16 of 64; the
//    picture widget maker its rectangle at sp+0 and its picture record at sp+16 of 48; the option
//    box maker its label record at sp+16 of 48; the colour panel maker its copy of the defaults at
//    sp+16, its label record at sp+64 and its number record at sp+96 of 128. Every other routine
//    that calls lowers sp by 16.
//  - The cross-fade copies the 24-byte picture record as six words; the image block copy moves
//    four doublewords a pass, and every loop without a named head charges one unit a pass at its
//    routine's entry.
//  - A constructor whose cells the game's code takes for granted (the set-up's screen slot and
//    record, the cursor's, gauge bar's child, tile's, picture widget's, option box's and colour
//    panel's children) stops the run with lifted::UnknownCase naming the routine when it gets
//    none (the case is the pool that was full; the set-up gives 1 for no slot and 2 for no
//    record), so nothing is written through a missing cell. The picture widget, when heap 1
//    cannot supply its table block, releases its cell (+2 = 1) and clears its step routine before
//    it returns 0. The corner frame's corner pass skips a corner word of 0 (pool 3 was full).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the cell arena ----
constexpr u32 kRelease = 2, kVisible = 3, kRoutine = 4, kAfterDraw = 8;

constexpr u32 kF4 = 0x40800000, kF16 = 0x41800000, kF28 = 0x41E00000, kF32 = 0x42000000, kF72 = 0x42900000,
              kF128 = 0x43000000, kF255 = 0x437F0000, kF0 = 0x00000000;

// ---- nested submenus ----
constexpr u32 kSlot = 160, kFrames = 164, kClosing = 168, kLatch = 176, kFinished = 177, kMark = 178;

struct Submenu {
  u32 record_word, started_word, work_word;
};
constexpr Submenu kThird{0x00440D84, 0x00441160, 0x00441164};
constexpr Submenu kFourth{0x00440D88, 0x0044116C, 0x00441170};

u32 Rec(const Submenu& s) { return R32(s.record_word); }

void CountClose(const Submenu& s, bool reset_decision) {
  const u32 old = R32(Rec(s) + kClosing);
  W32(Rec(s) + kClosing, old + 1);
  if (old != 19) return;
  if (reset_decision) W32(game::kDecided, 0);
  W8(Rec(s) + kFinished, 1);
}

void PassA(Context& c, const Submenu& s) {
  if (R8(Rec(s) + kLatch) == 0) {
    const u32 work = R32(s.work_word);
    if (R32(s.started_word) != 0 && R8(work + 4) != 0) {
      W32(game::kScreenState, 0);
      W8(Rec(s) + kLatch, 1);
      W32(game::kDecided, 5);
      W32(game::kSignal, 1);
      W32(game::kMenuWordE4, 0);
    }
  }
  if (R32(game::kDecided) == 1) CountClose(s, false);
  if (R32(game::kDecided) == 5) CountClose(s, true);
  const u32 frames = R32(Rec(s) + kFrames);
  if (frames < 100000u) W32(Rec(s) + kFrames, frames + 1);
  Set(c, kV0, frames + 1);
  Set(c, kV1, frames);
}

// The teardown both the pass-B handler and the set-up run: six buttons' auto-repeat off, the
// slot's two words cleared, the record freed, the record word cleared. Sites entry + 8 ... + 56.
void TearDown(Context& c, u32 entry, const Submenu& s) {
  const CallSites sites(entry + 8);
  CallArgs(c, sites.At(0), game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, sites.At(1), game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, sites.At(2), game::kRepeatOff, {0, 0, 0x80});
  CallArgs(c, sites.At(3), game::kRepeatOff, {0, 0, 0x20});
  CallArgs(c, sites.At(4), game::kRepeatOff, {0, 0, 0x400});
  CallArgs(c, sites.At(5), game::kRepeatOff, {0, 0, 0x800});
  const u32 slot = R32(Rec(s) + kSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, sites.At(6), game::kHeapFree, {Rec(s)});
  W32(s.record_word, 0);
}

void PassB(Context& c, u32 entry, const Submenu& s) {
  if (R8(Rec(s) + kFinished) == 0) return;
  Frame frame(c, 16);
  TearDown(c, entry, s);
}

// Window layout record at the record's +base (values of the set-up's table).
void FillLayout(u32 word, u32 base, u32 left, u32 top, u32 right, u32 bottom, u32 id) {
  auto at = [&](u32 off) { return R32(word) + base + off; };
  W32(at(0), left);
  W32(at(4), top);
  W32(at(8), right);
  W32(at(12), bottom);
  W32(at(16), kF16);
  W32(at(20), kF16);
  W32(at(24), 0x40A00000);  // 5.0
  W32(at(28), 0x42480000);  // 50.0
  W32(at(32), 0x40A00000);  // 5.0
  W32(at(36), 0x42FA0000);  // 125.0
  W32(at(40), 0x43160000);  // 150.0
  W32(at(44), kF128);
  W32(at(48), 0);
  W32(at(52), 0);
  W32(at(56), 0xFFFFFFFF);
  W32(at(60), 0xFFFFFFFF);
  W32(at(64), id);
  W32(at(68), 1);
  W32(at(72), 0xFFFFFFFF);
  W8(at(76), 0);
  W8(at(77), 255);
}

}  // namespace

// Third submenu's pass-A handler: a0 = slot (not read); v0 = frame counter + 1, v1 = its old value.
void F_002276C8(lifted::Context& c) { PassA(c, kThird); }

// Third submenu's pass-B handler: tears the submenu down once it is finished.
void F_002277A0(lifted::Context& c) { PassB(c, 0x002277A0, kThird); }

// Fourth submenu's launcher: a0 = 0, then the set-up (a jump).
void F_00227858(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, 0x00227860);
}

// Fourth submenu's set-up.
void F_00227860(lifted::Context& c) {
  constexpr u32 kEntry = 0x00227860;
  const Submenu& s = kFourth;
  Frame frame(c, 16);
  if (R32(s.record_word) != 0) TearDown(c, kEntry, s);
  CallFrom(c, kEntry + 64, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  if (slot >= 10) lifted::UnknownCase(kEntry, 1);  // no free screen slot
  W32(game::kMenuScreenPassA + 4 * slot, 0x00227C58);
  W32(game::kMenuScreenPassB + 4 * slot, 0x00227D30);
  CallArgs(c, kEntry + 72, game::kAllocate, {192, 0});
  if (Lo(c, kV0) == 0) lifted::UnknownCase(kEntry, 2);  // heap 0 cannot supply the record
  W32(s.record_word, Lo(c, kV0));
  W8(Rec(s) + kMark, 2);
  W32(Rec(s) + kSlot, slot);
  W8(Rec(s) + kLatch, 0);
  W32(Rec(s) + kFrames, 0);
  W32(Rec(s) + kClosing, 0);
  W8(Rec(s) + kFinished, 0);
  W32(game::kCursorCopy, 0);
  W32(game::kMenuCursorWord, 0);
  FillLayout(s.record_word, 0, 0x43240000, 0x41C00000, 0x43E80000, 0x42200000, 10);
  FillLayout(s.record_word, 80, kF16, 0x43CC0000, 0x441C0000, 0x43D40000, 11);
  W32(s.started_word, 0);
  Set(c, kV0, 0);
}

// Fourth submenu's frame loop: whole menu frames until the record word is 0.
void F_00227AF0(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    lifted::LoopHead(c, game::kSubmenu2Run);
    CallFrom(c, game::kSubmenu2Run + 8, game::kInput);
    CallFrom(c, game::kSubmenu2Run + 16, game::kCamera);
    CallFrom(c, game::kSubmenu2Run + 24, game::kSubmenuBDriver);
    if (R32(kFourth.record_word) == 0) break;
    CallFrom(c, game::kSubmenu2Run + 32, game::kScreenPassA);
    CallFrom(c, game::kSubmenu2Run + 40, game::kUpdatePass);
    CallFrom(c, game::kSubmenu2Run + 48, game::kDrawPass);
    CallFrom(c, game::kSubmenu2Run + 56, game::kTaskPass);
    CallFrom(c, game::kSubmenu2Run + 64, game::kSpecialPass);
    CallFrom(c, game::kSubmenu2Run + 72, game::kClosePass);
    CallFrom(c, game::kSubmenu2Run + 80, game::kScreenPassB);
    CallFrom(c, game::kSubmenu2Run + 88, game::kSoundTick);
    CallArgs(c, game::kSubmenu2Run + 96, game::kSync, {0, 0});
    CallArgs(c, game::kSubmenu2Run + 104, game::kVsync, {0});
    const u32 half = Lo(c, kV0) == 0 ? 1 : 0;
    CallArgs(c, game::kSubmenu2Run + 112, game::kDrawOffset,
             {R32(game::kFlipIndex) == 1 ? 0x003EFBB0u : 0x003EFAC0u, 2048, 2048, half});
    CallArgs(c, game::kSubmenu2Run + 120, game::kFlushCache, {0});
    CallArgs(c, game::kSubmenu2Run + 128, game::kFlip, {0x003EFA60, R32(game::kFlipIndex)});
    W32(game::kFlipIndex, 1 - R32(game::kFlipIndex));
    CallFrom(c, game::kSubmenu2Run + 136, game::kSecondChain);
    CallArgs(c, game::kSubmenu2Run + 144, game::kSync, {0, 0});
    CallArgs(c, game::kSubmenu2Run + 152, game::kSubmenuBDraw, {0, half});
    CallArgs(c, game::kSubmenu2Run + 160, game::kSync, {0, 0});
    CallFrom(c, game::kSubmenu2Run + 168, game::kMainChain);
    CallArgs(c, game::kSubmenu2Run + 176, game::kSync, {0, 0});
    CallArgs(c, game::kSubmenu2Run + 184, game::kSubmenuBDraw, {1, half});
    CallArgs(c, game::kSubmenu2Run + 192, game::kSync, {0, 0});
    CallFrom(c, game::kSubmenu2Run + 200, game::kFrameStart);
  }
  Set(c, kV1, 0);
}

// Fourth submenu's pass-A handler.
void F_00227C58(lifted::Context& c) { PassA(c, kFourth); }

// Fourth submenu's pass-B handler.
void F_00227D30(lifted::Context& c) { PassB(c, 0x00227D30, kFourth); }

// ---------------------------------------------------------------------------------------------
// The image block and palette accessors.
// ---------------------------------------------------------------------------------------------

namespace {
u32 PixelBase(const Context& c) { return R32(game::kGridWord) + 128 * Lo(c, kA1) + Lo(c, kA0); }
}  // namespace

// Palette colour: a0 = colour number; v0 = 0x00RRGGBB.
void F_00227DE8(lifted::Context& c) {
  const u32 n = Lo(c, kA0);
  const u32 entry = R32(game::kPaletteWord) + 4 * (n + (n & 8)) - ((n & 16) != 0 ? 32 : 0);
  const u32 colour = R32(entry);
  Set(c, kV0, ((colour & 0xFF) << 16) + (((colour >> 8) & 0xFF) << 8) + ((colour >> 16) & 0xFF));
}

// Pixel write: a0 = x, a1 = y, a2 = colour number; v0 = block + 128y + x.
void F_00227E38(lifted::Context& c) {
  const u32 at = PixelBase(c);
  W8(at + 32, Lo(c, kA2));
  Set(c, kV0, at);
}

// Pixel read: a0 = x, a1 = y; v0 = the pixel, v1 = block + 128y + x.
void F_00227E50(lifted::Context& c) {
  const u32 at = PixelBase(c);
  Set(c, kV1, at);
  Set(c, kV0, R8(at + 32));
}

// Counters and copy: a0 = count word, a1 = step word; ends in FlushCache (a tail call).
void F_00227E68(lifted::Context& c) {
  const u32 a0 = Lo(c, kA0), a1 = Lo(c, kA1);
  const i32 count = RS32(a0), step = RS32(a1);
  if (step > 0) {
    W32(a0, static_cast<u32>(count >= step ? count - step : step - count));
  } else if (step > count) {
    W32(a0, static_cast<u32>(step - count));
  }
  W32(a1, 0);
  const u32 from = R32(game::kGridWord), to = R32(game::kWorkArea1);
  for (u32 k = 0; k < 0x4420; k += 32) {
    lifted::LoopHead(c, game::kBackUp);
    for (u32 d = 0; d < 32; d += 8) W64(to + k + d, R64(from + k + d));
  }
  const i32 now = RS32(a0);
  W32(a0, static_cast<u32>(now <= 0 ? now + 1 : now));
  Set(c, kA0, 0);
  Set(c, kA1, 0);
  lifted::TailCall(c, game::kFlushCache);
}

// Mask fill: a0 = 2048-byte bit mask, a1 = colour number; v0 = 0.
void F_00227F30(lifted::Context& c) {
  const u32 mask = Lo(c, kA0), colour = Lo(c, kA1);
  const u32 block = R32(game::kGridWord);
  for (u32 j = 0; j < 16384; ++j) {
    lifted::LoopHead(c, game::kPaintBits);
    if (((R8(mask + j / 8) >> (j % 8)) & 1) != 0) W8(block + 32 + j, colour);
  }
  Set(c, kV0, 0);
}

// Palette alpha: a0 = palette; entries 1..255 get alpha 0x80.
void F_00227F90(lifted::Context& c) {
  const u32 palette = Lo(c, kA0);
  for (u32 n = 1; n < 256; ++n) {
    lifted::LoopHead(c, game::kAlphaFix);
    W8(palette + 4 * n + 3, 0x80);
  }
}

// ---------------------------------------------------------------------------------------------
// The cursor cell with glow.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kCurBase = 16, kCurGlow = 20, kCurX = 24, kCurY = 26, kCurLevel = 28, kCurClose = 32, kCurState = 33;
constexpr u32 kSprX = 44, kSprY = 46, kSprLevel = 48, kSprColour = 52, kSprDepth = 56;

void CopyRow(u32 to, u32 row) {
  for (u32 k = 0; k < 24; k += 8) W64(to + k, R64(row + k));
  W32(to + 24, R32(row + 24));
}
}  // namespace

// Cursor maker: a0 = sprite row, a1 = x, a2 = y; v0 = the cursor cell.
void F_00227FC8(lifted::Context& c) {
  const u32 row = Lo(c, kA0), x = Lo(c, kA1), y = Lo(c, kA2);
  Frame frame(c, 64);
  const u32 r = frame.Sp();
  CallArgs(c, game::kMakeCursor + 8, game::kTakeCell, {0});
  const u32 p = Lo(c, kV0);
  if (p == 0) lifted::UnknownCase(game::kMakeCursor, 0);  // pool 0 full
  W8(p + 0, 0);
  W32(p + kRoutine, game::kCursorCellStep);
  W16(r + 28, 16 * x);
  W16(r + 30, 16 * y);
  CopyRow(r, game::kSpriteRows + 32 * row);
  W32(r + 36, 0x057D96);
  W32(r + 40, 0xF6240);
  W32(r + 32, 0);
  W8(r + 44, 0);
  CallArgs(c, game::kMakeCursor + 16, game::kSpriteCell, {5, r});
  const u32 base = Lo(c, kV0);
  if (base == 0) lifted::UnknownCase(game::kMakeCursor, 5);  // pool 5 full
  W32(p + kCurBase, base);
  W16(r + 30, 16 * y - 80);
  W16(r + 28, 16 * x - 80);
  CopyRow(r, game::kSpriteRows + 32 * (row + 4));
  W32(r + 36, 0xFFA080);
  W32(r + 32, 128);
  W32(r + 40, 0xF6241);
  W8(r + 44, 0);
  CallArgs(c, game::kMakeCursor + 24, game::kSpriteCell, {5, r});
  const u32 glow = Lo(c, kV0);
  if (glow == 0) lifted::UnknownCase(game::kMakeCursor, 5);
  W32(p + kCurGlow, glow);
  W8(glow + kVisible, 0);
  W16(p + kCurX, x);
  W32(glow + kAfterDraw, game::kAlpha44);
  W32(glow + kRoutine, game::kAlpha48);
  W16(p + kCurY, y);
  W8(p + kCurState, 0);
  W32(p + kCurLevel, 0);
  W8(p + kCurClose, 0);
  Set(c, kV0, p);
}

// Cursor step: a0 = the cursor cell.
void F_00228178(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 b = R32(p + kCurBase), g = R32(p + kCurGlow);
  W16(b + kSprX, 16 * R16(p + kCurX));
  W16(b + kSprY, 16 * R16(p + kCurY));
  W16(g + kSprX, 16 * R16(p + kCurX) - 80);
  W16(g + kSprY, 16 * R16(p + kCurY) - 80);
  switch (RS8(p + kCurState)) {
    case 0: {
      const u32 level = FloatAdd(R32(p + kCurLevel), kF16);
      if (!FloatBelow(level, kF128)) {
        W32(b + kSprLevel, 128);
        W8(p + kCurState, 1);
        W8(g + kVisible, 1);
        W32(b + kSprColour, 0xFF862D);
        W32(p + kCurLevel, kF28);
        W32(g + kSprLevel, 28);
      } else {
        W32(p + kCurLevel, level);
        W32(b + kSprLevel, IntFromFloat(level));
      }
      break;
    }
    case 1:
      if (R8(p + kCurClose) != 0) {
        W8(p + kCurState, 2);
        W32(p + kCurLevel, kF128);
        W32(b + kSprColour, 0x057D96);
        W8(g + kVisible, 0);
      } else {
        W32(g + kSprLevel, IntFromFloat(R32(p + kCurLevel)));
      }
      break;
    case 2: {
      const u32 level = FloatSub(R32(p + kCurLevel), R32(0x00440050));
      W32(p + kCurLevel, level);
      W32(b + kSprLevel, IntFromFloat(level));
      if (!FloatAtMost(level, kF0)) break;
      if (b != 0) {
        W8(b + kRelease, 1);
        W32(p + kCurBase, 0);
      }
      if (const u32 glow = R32(p + kCurGlow); glow != 0) {
        W8(glow + kRelease, 1);
        W32(p + kCurGlow, 0);
      }
      W8(p + kRelease, 1);
      break;
    }
    default:
      break;
  }
}

// Level setter: a0 = a cursor cell, f12 = level.
void F_00228300(lifted::Context& c) {
  const u32 p = Lo(c, kA0), want = c.fpr[12];
  if (!FloatEqual(want, kF28)) {
    W32(p + kCurLevel, want);
    return;
  }
  const u32 now = R32(p + kCurLevel);
  if (FloatBelow(kF28, now)) {
    const u32 lower = FloatSub(now, R32(0x00440054));
    W32(p + kCurLevel, lower);
    if (FloatBelow(lower, kF28)) W32(p + kCurLevel, kF28);
  } else {
    W32(p + kCurLevel, kF28);
  }
}

// ---------------------------------------------------------------------------------------------
// The gauge bar cell.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kGLeft = 16, kGTop = 20, kGRight = 24, kGBottom = 28, kGChild = 32, kGMax = 36, kGValue = 40,
              kGLevel = 44, kGFirst = 48, kGSecond = 52, kGDir = 56, kGClose = 57, kGState = 58;
}  // namespace

// Gauge maker: a0 = rectangle, a1 = maximum, a2 = value, a3 = colour set, t0 = direction.
void F_00228358(lifted::Context& c) {
  const u32 rect = Lo(c, kA0), max = Lo(c, kA1), value = Lo(c, kA2), set = Lo(c, kA3), dir = Lo(c, kT0);
  Frame frame(c, 64);
  const u32 record = frame.Sp();
  CallArgs(c, game::kMakeGauge + 8, game::kTakeCell, {0});
  const u32 b = Lo(c, kV0);
  if (b == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(b + 0, 0);
  W32(b + kRoutine, game::kGaugeStep);
  CallArgs(c, game::kMakeGauge + 16, game::kCopyQuadword, {b + kGLeft, rect});
  W32(b + kGMax, max);
  W32(b + kGValue, value);
  W32(b + kGLevel, 0);
  switch (set) {
    case 0:
      W32(b + kGFirst, 0xF50917);
      W32(b + kGSecond, 0xF9831A);
      break;
    case 1:
      W32(b + kGFirst, 0x08A34F);
      W32(b + kGSecond, 0x8BD242);
      break;
    case 2:
      W32(b + kGFirst, 0x311AD4);
      W32(b + kGSecond, 0x2575D9);
      break;
    default:
      break;
  }
  W8(b + kGDir, dir);
  W8(b + kGClose, 0);
  W8(b + kGState, 0);
  W32(record + 16, 1);
  W32(record + 32, 0xF4A40);
  CallArgs(c, game::kMakeGauge + 24, game::kRectCell, {0, record});
  const u32 child = Lo(c, kV0);
  if (child == 0) lifted::UnknownCase(game::kMakeGauge, 0);  // pool 0 had no cell for the child
  W32(b + kGChild, child);
  W32(child + kAfterDraw, game::kAlpha48);
  W32(child + kRoutine, game::kAlpha44);
  Set(c, kV0, b);
}

// Gauge step: a0 = the bar cell.
void F_002284B8(lifted::Context& c) {
  const u32 b = Lo(c, kA0);
  const u32 child = R32(b + kGChild);
  const i32 width = static_cast<i32>(IntFromFloat(FloatSub(R32(b + kGRight), R32(b + kGLeft))));
  if (child != 0) {
    W32(child + 20, IntFromFloat(R32(b + kGTop)));
    W32(child + 28, IntFromFloat(R32(b + kGBottom)));
  }
  const i32 max = RS32(b + kGMax);
  if (max == 0) lifted::Trap(0x002284E0);
  const i32 product = static_cast<i32>(static_cast<u32>(RS32(b + kGValue)) * static_cast<u32>(width));
  const i32 fill = (product == static_cast<i32>(0x80000000u) && max == -1) ? product : product / max;
  if (child != 0) {
    if (RS8(b + kGDir) == 3) {
      const u32 left = IntFromFloat(R32(b + kGLeft));
      W32(child + 16, left);
      W32(child + 24, left + static_cast<u32>(fill));
      W32(child + 40, R32(b + kGFirst));
      W32(child + 44, R32(b + kGSecond));
    } else {
      const u32 right = IntFromFloat(R32(b + kGRight));
      W32(child + 24, right);
      W32(child + 16, right - static_cast<u32>(fill));
      W32(child + 40, R32(b + kGSecond));
      W32(child + 44, R32(b + kGFirst));
    }
  }
  if (R8(b + kGClose) != 0) W8(b + kGState, 2);
  i32 level = RS32(b + kGLevel);
  switch (RS8(b + kGState)) {
    case 0:
      level += 16;
      if (level >= 128) {
        level = 128;
        W8(b + kGState, 1);
      }
      W32(b + kGLevel, static_cast<u32>(level));
      break;
    case 2:
      level -= 10;
      if (level > 0) {
        W32(b + kGLevel, static_cast<u32>(level));
        break;
      }
      W32(b + kGLevel, 0);
      W8(b + kGState, 3);
      W32(b + kRoutine, 0);
      if (R8(b + kGClose) != 0) {
        if (const u32 ch = R32(b + kGChild); ch != 0) {
          W8(ch + kRelease, 1);
          W32(b + kGChild, 0);
        }
        W8(b + kRelease, 1);
      }
      return;
    default:
      break;
  }
  if (child != 0) W32(child + 36, static_cast<u32>(level));
}

// ---------------------------------------------------------------------------------------------
// The corner frame cell.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kCfCorners = 16, kCfLeft = 32, kCfTop = 36, kCfWidth = 40, kCfHeight = 44, kCfLevel = 48,
              kCfPulseStep = 52, kCfPulse = 56, kCfDir = 57, kCfClose = 58, kCfState = 59;
}  // namespace

// Corner frame maker: a0 = left, a1 = top, a2 = width, a3 = height, t0 = pulse flag.
void F_00228618(lifted::Context& c) {
  const u32 left = Lo(c, kA0), top = Lo(c, kA1), width = Lo(c, kA2), height = Lo(c, kA3), pulse = Lo(c, kT0);
  Frame frame(c, 64);
  const u32 r = frame.Sp();
  CallArgs(c, game::kPopUp + 8, game::kTakeCell, {0});
  const u32 f = Lo(c, kV0);
  if (f == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(f + 0, 0);
  W32(f + kRoutine, game::kCornerStep);
  W32(f + kCfLeft, left);
  W32(f + kCfTop, top);
  W32(f + kCfWidth, width);
  W32(f + kCfHeight, height);
  W8(f + kCfPulse, pulse);
  W32(r + 32, 0);
  W32(r + 36, 0xFF862D);
  W32(r + 40, 0xF4280);
  W8(r + 44, 0);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kPopUp);
    CopyRow(r, game::kCornerRows + 32 * j);
    CallArgs(c, game::kPopUp + 16, game::kSpriteCell, {3, r});
    W32(f + kCfCorners + 4 * j, Lo(c, kV0));
  }
  W8(f + kCfState, 0);
  W32(f + kCfPulseStep, 2);
  W8(f + kCfClose, 0);
  W32(f + kCfLevel, 0);
  W8(f + kCfDir, 0);
  Set(c, kV0, f);
}

// Corner frame step: a0 = the control cell; v0 = 1 on the step that ends it, else 0.
void F_00228758(lifted::Context& c) {
  const u32 f = Lo(c, kA0);
  if (RS8(f + kCfClose) != 0) W8(f + kCfState, 2);
  switch (RS8(f + kCfState)) {
    case 0: {
      const u32 level = IntFromFloat(FloatAdd(FloatFromInt(R32(f + kCfLevel)), kF16));
      W32(f + kCfLevel, level);
      if (!FloatBelow(FloatFromInt(level), kF128)) {
        W32(f + kCfLevel, 128);
        W8(f + kCfState, 1);
      }
      break;
    }
    case 1: {
      if (R8(f + kCfPulse) == 0) break;
      const u32 level = R32(f + kCfLevel), step = R32(f + kCfPulseStep);
      if (R8(f + kCfDir) != 0) {
        const u32 n = level - step;
        if (FloatBelow(kF128, FloatFromInt(n))) {
          W32(f + kCfLevel, n);
        } else {
          W32(f + kCfLevel, 128);
          W8(f + kCfDir, 0);
        }
      } else {
        const u32 n = level + step;
        if (FloatBelow(FloatFromInt(n), kF255)) {
          W32(f + kCfLevel, n);
        } else {
          W32(f + kCfLevel, 255);
          W8(f + kCfDir, 1);
        }
      }
      break;
    }
    case 2: {
      const u32 level = IntFromFloat(FloatSub(FloatFromInt(R32(f + kCfLevel)), R32(0x00440058)));
      W32(f + kCfLevel, level);
      if (static_cast<i32>(level) > 0) break;
      const u32 close = R8(f + kCfClose);
      W32(f + kCfLevel, 0);
      W8(f + kCfState, 3);
      if (close == 0) break;
      W32(f + kRoutine, 0);
      for (u32 j = 0; j < 4; ++j) {
        lifted::LoopHead(c, game::kCornerStep);
        const u32 s = R32(f + kCfCorners + 4 * j);
        if (s == 0) continue;
        W8(s + kRelease, 1);
        W32(f + kCfCorners + 4 * j, 0);
      }
      W8(f + kRelease, 1);
      Set(c, kV0, 1);
      return;
    }
    default:
      break;
  }
  const u32 l = R16(f + kCfLeft), t = R16(f + kCfTop), w = R16(f + kCfWidth), h = R16(f + kCfHeight);
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, game::kCornerStep);
    const u32 s = R32(f + kCfCorners + 4 * j);
    const u32 x = (j & 1) != 0 ? l + w - 21 : l - 10;
    const u32 y = (j & 2) != 0 ? t + h - 21 : t - 9;
    if (s == 0) continue;
    W16(s + kSprX, 16 * x);
    W32(s + kSprLevel, R32(f + kCfLevel));
    W16(s + kSprY, 16 * y);
  }
  Set(c, kV0, 0);
}

// ---------------------------------------------------------------------------------------------
// The submenu tile widget and its move start.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kTFrame = 16, kTSprite = 20, kTFade = 24, kTX = 28, kTY = 30, kTTargetX = 32, kTTargetY = 34,
              kTDx = 36, kTDy = 38, kTSlot = 40, kTSelected = 41, kTClose = 42, kTState = 43;
constexpr u32 kBoxRect = 32, kBoxColour = 88, kBoxDepth = 92, kBoxKind = 110, kBoxState = 112, kBoxCloseRequest = 113;

// Adds d to a coordinate and clamps it at its target in the direction of d.
i32 Glide(u32 t, u32 at, u32 delta, u32 target) {
  const i32 d = RS16(t + delta);
  W16(t + at, static_cast<u32>(RS16(t + at) + d));
  const i32 now = RS16(t + at), goal = RS16(t + target);
  if ((d < 0 && now < goal) || (d >= 0 && now > goal)) W16(t + at, static_cast<u32>(goal));
  return RS16(t + at);
}
}  // namespace

// Tile move start: a0 = the tile, a1 = own-slot flag; v0 = the sprite's new depth.
void F_00228BE8(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  const u32 frame = R32(t + kTFrame), sprite = R32(t + kTSprite);
  if (Lo(c, kA1) != 0) {
    const i32 i = RS8(t + kTSlot);
    W8(t + kTSelected, 1);
    W16(t + kTTargetY, static_cast<u32>(40 * (i / 4) + 56));
    W16(t + kTTargetX, static_cast<u32>(80 * (i % 4) + 16));
  } else {
    W16(t + kTTargetX, 16);
    W16(t + kTTargetY, 56);
    W8(t + kTSelected, 0);
  }
  const i32 x = RS16(t + kTX), tx = RS16(t + kTTargetX), ty = RS16(t + kTTargetY), y = RS16(t + kTY);
  W16(t + kTDx, static_cast<u32>((tx - x) / 12));
  W32(frame + kBoxDepth, R32(frame + kBoxDepth) + 100);
  W16(t + kTDy, static_cast<u32>((ty - y) / 12));
  const u32 depth = R32(sprite + kSprDepth) + 100;
  W32(sprite + kSprDepth, depth);
  W8(t + kTState, 6);
  Set(c, kV0, depth);
}

// Tile maker: a0 = slot index, a1 = selected flag; v0 = the tile or 0.
void F_002289E0(lifted::Context& c) {
  const i32 i = SLo(c, kA0);
  const u32 s = Lo(c, kA1);
  Frame frame(c, 64);
  const u32 rect = frame.Sp(), r = frame.Sp() + 16;
  CallArgs(c, game::kGridItem + 8, game::kTakeCell, {0});
  const u32 t = Lo(c, kV0);
  if (t == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(t + kRoutine, game::kTileAppear);
  W8(t + 0, 0);
  W8(t + kTSlot, static_cast<u32>(i));
  W8(t + kTSelected, s);
  W16(t + kTDy, 0);
  W16(t + kTDx, 0);
  const i32 col = i % 4, row = i / 4;
  const u32 x = static_cast<u32>(80 * col + 16), y = static_cast<u32>(40 * row + 56);
  W16(t + kTX, x);
  W16(t + kTTargetX, x);
  W16(t + kTY, y);
  W16(t + kTTargetY, y);
  const u32 fx = FloatFromInt(x), fy = FloatFromInt(y);
  W32(rect + 0, fx);
  W32(rect + 4, fy);
  W32(rect + 8, FloatAdd(fx, kF72));
  W32(rect + 12, FloatAdd(fy, kF32));
  CallArgs(c, game::kGridItem + 16, game::kBoxCell, {1, 0, 2, rect, 359830, 1000128, s});
  const u32 box = Lo(c, kV0);
  if (box == 0) lifted::UnknownCase(game::kGridItem, 1);  // pool 1 had no cell for the frame
  W32(t + kTFrame, box);
  CallArgs(c, game::kGridItem + 24, game::kBoxAppear, {box});
  CopyRow(r, game::kTileTemplate);
  W32(r + 12, static_cast<u32>(48 * col));
  W32(r + 16, static_cast<u32>(24 * row));
  W32(r + 20, static_cast<u32>(48 * col + 49));
  W32(r + 24, static_cast<u32>(24 * row + 25));
  W16(r + 28, 16 * R16(t + kTTargetX) + 192);
  W16(r + 30, 16 * R16(t + kTTargetY) + 64);
  W32(r + 32, 0);
  W32(r + 36, 210);
  W32(r + 40, 1000129);
  W8(r + 44, 0);
  CallArgs(c, game::kGridItem + 32, game::kSpriteCell, {1, r});
  const u32 sprite = Lo(c, kV0);
  if (sprite == 0) lifted::UnknownCase(game::kGridItem, 1);  // pool 1 had no cell for the sprite
  W32(t + kTSprite, sprite);
  W32(t + kTFade, 18);
  W8(t + kTState, 0);
  W8(t + kTClose, 0);
  Set(c, kV0, t);
}

// Shows a tile again: a0 = the tile.
void F_00228CD0(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  Frame frame(c, 16);
  W8(t + kTState, 0);
  W32(t + kTFade, 18);
  CallArgs(c, game::kEntryWidgetRestart + 8, game::kBoxAppear, {R32(t + kTFrame)});
  W32(t + kRoutine, game::kTileAppear);
}

// Starts a tile's closing: a0 = the tile.
void F_00228D18(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  Frame frame(c, 16);
  W8(t + kTState, 2);
  W32(t + kTFade, 25);
  CallArgs(c, game::kEntryRestart + 8, game::kTimedClose, {R32(t + kTFrame)});
  W32(t + kRoutine, game::kTileClosing);
}

// Tile appearing step: a0 = the tile.
void F_00228D60(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  if (RS8(t + kTState) != 0) return;
  const u32 sprite = R32(t + kTSprite);
  const i32 a = RS32(sprite + kSprLevel) + RS32(t + kTFade);
  W32(sprite + kSprLevel, a >= 128 ? 128u : static_cast<u32>(a));
  if (R32(sprite + kSprLevel) == 128 && RS8(R32(t + kTFrame) + kBoxState) == 1) {
    W8(t + kTState, 1);
    W32(t + kRoutine, game::kTileShown);
  }
}

// Tile shown step: a0 = the tile.
void F_00228DD8(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  if (R8(t + kTClose) != 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kTileShown + 8, game::kEntryRestart, {t});
    return;
  }
  const u32 box = R32(t + kTFrame), sprite = R32(t + kTSprite);
  if (RS8(t + kTState) == 6) {
    const i32 x = Glide(t, kTX, kTDx, kTTargetX);
    const i32 y = Glide(t, kTY, kTDy, kTTargetY);
    const u32 fx = FloatFromInt(static_cast<u32>(x)), fy = FloatFromInt(static_cast<u32>(y));
    W32(box + kBoxRect, fx);
    W32(box + kBoxRect + 8, FloatAdd(fx, kF72));
    W32(box + kBoxRect + 4, fy);
    W32(box + kBoxRect + 12, FloatAdd(fy, kF32));
    W16(sprite + kSprX, 16 * static_cast<u32>(x) + 192);
    W16(sprite + kSprY, 16 * static_cast<u32>(y) + 64);
    if (R32(t + kTX) == R32(t + kTTargetX)) {
      W8(t + kTState, 1);
      W32(box + kBoxDepth, R32(box + kBoxDepth) - 100);
      W32(sprite + kSprDepth, R32(sprite + kSprDepth) - 100);
    }
  }
  W8(box + kBoxKind, R8(t + kTSelected));
  W32(sprite + kSprColour, R8(t + kTSelected) != 0 ? 250 : 210);
}

// Tile closing step: a0 = the tile.
void F_00228F70(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  if (RS8(t + kTState) != 2) return;
  const u32 sprite = R32(t + kTSprite);
  const i32 a = RS32(sprite + kSprLevel) - RS32(t + kTFade);
  W32(sprite + kSprLevel, a < 1 ? 0u : static_cast<u32>(a));
  if (R32(sprite + kSprLevel) != 0) return;
  if (RS8(R32(t + kTFrame) + kBoxState) != 3) return;
  if (R8(t + kTClose) != 0) {
    if (const u32 f = R32(t + kTFrame); f != 0) {
      W8(f + kRelease, 1);
      W32(t + kTFrame, 0);
    }
    if (const u32 p = R32(t + kTSprite); p != 0) {
      W8(p + kRelease, 1);
      W32(t + kTSprite, 0);
    }
  }
  W8(t + kTState, 3);
  W32(t + kRoutine, 0);
}

// ---------------------------------------------------------------------------------------------
// The submenu picture widget.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kPwFrame = 16, kPwA = 20, kPwB = 24, kPwBlock = 28, kPwTable = 32, kPwClose = 36, kPwConverted = 37,
              kPwRead = 38, kPwState = 39;
constexpr u32 kLbPicture = 20, kLbLevel = 28, kLbStyle = 36, kLbClose = 37, kLbPhase = 38;
}  // namespace

// Picture widget maker: v0 = the widget cell or 0.
void F_00229018(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 v = frame.Sp(), r = frame.Sp() + 16;
  W64(v, R64(0x004364F0));
  W64(v + 8, R64(0x004364F8));
  CallArgs(c, game::kPictureWidget + 8, game::kTakeCell, {1});
  const u32 w = Lo(c, kV0);
  if (w == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(w + 0, 0);
  W32(w + kRoutine, game::kPictureWidgetStep);
  CallArgs(c, game::kPictureWidget + 16, game::kHeapAlloc, {65536, 1});
  const u32 block = Lo(c, kV0);
  W32(w + kPwBlock, block);
  if (block == 0) {
    W32(w + kRoutine, 0);
    W8(w + kRelease, 1);
    Set(c, kV0, 0);
    return;
  }
  const u32 load = block + (block & 127);
  W32(w + kPwTable, load);
  CallArgs(c, game::kPictureWidget + 24, game::kReadFile, {3801, load, 0, 0});
  W8(w + kPwRead, 0);
  CallArgs(c, game::kPictureWidget + 32, game::kBoxCell, {0, 0, 2, v, 0x57D96, 1000128, 0});
  const u32 box = Lo(c, kV0);
  if (box == 0) lifted::UnknownCase(game::kPictureWidget, 0);  // pool 0 had no cell for the frame
  W32(w + kPwFrame, box);
  const u32 x = IntFromFloat(R32(v)), y = IntFromFloat(R32(v + 4));
  W16(r + 0, x + 16);
  W16(r + 2, y + 4);
  W32(r + 4, 0x004262E8);
  W32(r + 8, 210);
  W32(r + 12, 128);
  W32(r + 16, 1000140);
  W8(r + 20, 3);
  W8(r + 22, 1);
  CallArgs(c, game::kPictureWidget + 40, game::kTextCell, {0, r});
  const u32 a = Lo(c, kV0);
  if (a == 0) lifted::UnknownCase(game::kPictureWidget, 0);  // pool 0 had no cell for picture cell A
  W32(w + kPwA, a);
  W8(a + kVisible, 0);
  W32(r + 12, 0);
  W8(r + 22, 0);
  W32(r + 16, 1000145);
  CallArgs(c, game::kPictureWidget + 48, game::kTextCell, {0, r});
  const u32 b = Lo(c, kV0);
  if (b == 0) lifted::UnknownCase(game::kPictureWidget, 0);  // pool 0 had no cell for picture cell B
  W32(w + kPwB, b);
  W8(w + kPwState, 0);
  W8(w + kPwConverted, 0);
  W8(w + kPwClose, 0);
  Set(c, kV0, w);
}

// Table conversion: a0 = load address of the table.
void F_002291A0(lifted::Context& c) {
  const u32 t = Lo(c, kA0);
  if (RS32(t) != 16) return;
  Frame frame(c, 16);
  const u32 rows = R32(t + 8);
  for (u32 r = 0; r < rows; ++r) {
    lifted::LoopHead(c, game::kConvert);
    const u32 used = R32(t + 16 + 64 * r);
    for (u32 k = 0; k < 15; ++k) {
      lifted::LoopHead(c, game::kConvert);
      const u32 at = t + 20 + 64 * r + 4 * k;
      W32(at, k < used ? R32(at) + t : 0);
    }
  }
  CallArgs(c, game::kConvert + 8, game::kFlushCache, {0});
}

// Table entry: a0 = widget, a1 = row, a2 = column; v0 = the entry.
void F_00229220(lifted::Context& c) {
  Set(c, kV0, R32(R32(Lo(c, kA0) + kPwTable) + 64 * Lo(c, kA1) + 4 * Lo(c, kA2) + 20));
}

// Cross-fade: a0 = widget, a1 = row, a2 = column; v0 = the picture installed.
void F_00229240(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const u32 a = R32(w + kPwA), b = R32(w + kPwB);
  Frame frame(c, 16);
  W8(a + kVisible, 1);
  for (u32 k = 16; k < 40; k += 4) W32(a + k, R32(b + k));
  W8(a + kLbPhase, 2);
  CallFrom(c, game::kLabelText + 8, game::kTextEntry);
  const u32 p = Lo(c, kV0);
  W32(b + kLbPicture, p);
  W8(b + kLbStyle, 4);
  W8(b + kLbPhase, 0);
  W32(b + kLbLevel, 0);
  Set(c, kV0, p);
}

// Picture widget step: a0 = the widget cell.
void F_002292E0(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const u32 box = R32(w + kPwFrame);
  Frame frame(c, 16);
  switch (RS8(w + kPwState)) {
    case 1:
      if (R8(w + kPwClose) != 1) return;
      W8(box + kBoxCloseRequest, 1);
      W8(R32(w + kPwA) + kLbClose, 1);
      W8(R32(w + kPwB) + kLbClose, 1);
      W8(w + kPwState, 2);
      CallArgs(c, game::kPictureWidgetStep + 8, game::kFree, {R32(w + kPwBlock)});
      return;
    case 0:
      if (R8(w + kPwRead) == 0) {
        CallFrom(c, game::kPictureWidgetStep + 16, game::kPoll);
        if (R32(game::kReadDone) == 0) return;
        W8(w + kPwRead, 1);
      }
      if (R8(w + kPwConverted) == 0) {
        CallArgs(c, game::kPictureWidgetStep + 24, game::kFlushCache, {0});
        CallArgs(c, game::kPictureWidgetStep + 32, game::kConvert, {R32(w + kPwTable)});
        CallArgs(c, game::kPictureWidgetStep + 40, game::kLabelText, {w, 4, 0});
        W8(w + kPwConverted, 1);
      }
      if (RS8(box + kBoxState) == 1) W8(w + kPwState, 1);
      return;
    case 2:
      W8(w + kPwState, 3);
      W32(w + kRoutine, 0);
      if (R8(w + kPwClose) != 0) W8(w + kRelease, 1);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// The option box widget.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kObBox = 16, kObLabel = 20, kObRequest = 24, kObKind = 25, kObPhase = 26;
constexpr u32 kLbColour = 24;
}  // namespace

// Option box maker: a0 = placement, a1 = rectangle, a2 = variant, a3/t0 = text offset, t1 = text,
// t2 = style, t3 = kind; v0 = the control cell or 0.
void F_00229420(lifted::Context& c) {
  const u32 place = Lo(c, kA0), rect = Lo(c, kA1), variant = Lo(c, kA2), dx = Lo(c, kA3), dy = Lo(c, kT0),
            text = Lo(c, kT1), style = Lo(c, kT2), kind = Lo(c, kT3);
  Frame frame(c, 48);
  const u32 r = frame.Sp() + 16;
  CallArgs(c, game::kLabel + 8, game::kTakeCell, {0});
  const u32 o = Lo(c, kV0);
  if (o == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(o + 0, 0);
  W32(o + kRoutine, game::kObShown);
  W8(o + kObKind, kind);
  CallArgs(c, game::kLabel + 16, game::kBoxCell,
           {place != 0 ? 3u : 0u, 0, variant, rect, kind == 2 ? 0xFF862Du : 0x057D96u, place != 0 ? 0xF523Fu : 0xF42C0u,
            kind});
  const u32 box = Lo(c, kV0);
  if (box == 0) lifted::UnknownCase(game::kLabel, place != 0 ? 3 : 0);  // no cell for the box
  W32(o + kObBox, box);
  const u32 left = IntFromFloat(R32(rect)), top = IntFromFloat(R32(rect + 4));
  W16(r + 0, dx + left);
  W16(r + 2, dy + top);
  W32(r + 4, text);
  W32(r + 8, 210);
  W32(r + 12, 128);
  W32(r + 16, 0xF42CC);
  W8(r + 20, style);
  W8(r + 22, 1);
  CallArgs(c, game::kLabel + 24, game::kTextCell, {0, r});
  const u32 label = Lo(c, kV0);
  if (label == 0) lifted::UnknownCase(game::kLabel, 0);  // pool 0 had no cell for the label
  W32(o + kObLabel, label);
  W8(o + kObPhase, 1);
  W8(o + kObRequest, 0);
  Set(c, kV0, o);
}

// Starts an option box's opening: a0 = the option box.
void F_00229590(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kLabelAppear + 8, game::kBoxAppear, {R32(o + kObBox)});
  const u32 label = R32(o + kObLabel);
  W8(label + kLbPhase, 0);
  W32(label + kLbLevel, 0);
  W8(o + kObPhase, 0);
  W32(o + kRoutine, game::kObOpening);
}

// Starts an option box's closing: a0 = the option box.
void F_002295F0(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  Frame frame(c, 16);
  W8(R32(o + kObLabel) + kLbPhase, 2);
  W8(o + kObPhase, 2);
  CallArgs(c, game::kObClose + 8, game::kTimedClose, {R32(o + kObBox)});
  W32(o + kRoutine, game::kObClosing);
}

// Option box opening step.
void F_00229638(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (R8(o + kObPhase) != 0) return;
  if (R8(R32(o + kObLabel) + kLbPhase) != 1 || RS8(R32(o + kObBox) + kBoxState) != 1) return;
  W8(o + kObPhase, 1);
  W32(o + kRoutine, game::kObShown);
}

// Option box shown step.
void F_00229680(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (R8(o + kObRequest) != 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kObShown + 8, game::kObClose, {o});
    return;
  }
  const u32 box = R32(o + kObBox), label = R32(o + kObLabel);
  if (R8(o + kObPhase) == 7) {
    W8(box + kBoxState, 7);
    W32(label + kLbColour, 144);
    return;
  }
  if (RS8(box + kBoxState) == 7) {
    W8(box + kBoxState, 1);
    W32(box + kBoxColour, 0x057D96);
  }
  W8(box + kBoxKind, R8(o + kObKind));
  W32(label + kLbColour, R8(o + kObKind) != 0 ? 250 : 210);
}

// Option box closing step.
void F_00229710(lifted::Context& c) {
  const u32 o = Lo(c, kA0);
  if (R8(o + kObPhase) != 2) return;
  if (R8(R32(o + kObLabel) + kLbPhase) != 3 || RS8(R32(o + kObBox) + kBoxState) != 3) return;
  W32(o + kRoutine, 0);
  W8(o + kObPhase, 3);
  if (R8(o + kObRequest) == 0) return;
  if (const u32 box = R32(o + kObBox); box != 0) {
    W8(box + kRelease, 1);
    W32(o + kObBox, 0);
  }
  if (const u32 label = R32(o + kObLabel); label != 0) {
    W8(label + kRelease, 1);
    W32(o + kObLabel, 0);
  }
  W8(o + kRelease, 1);
}

// ---------------------------------------------------------------------------------------------
// The colour component panel.
// ---------------------------------------------------------------------------------------------

namespace {
constexpr u32 kCpFrame = 16, kCpHeader = 20, kCpTitle = 24, kCpLabels = 28, kCpNumbers = 40, kCpGauges = 52,
              kCpCursor = 64, kCpRow = 68, kCpColour = 72, kCpLevel = 76, kCpStep = 80, kCpDir = 84, kCpClose = 85,
              kCpPhase = 86;
constexpr u32 kNbValue = 20, kNbClose = 45;

u32 Component(u32 colour, u32 j) { return (colour >> (16 - 8 * j)) & 0xFF; }
u32 Must(u32 cell, u32 routine, u32 pool) {
  if (cell == 0) lifted::UnknownCase(routine, pool);  // a child's pool was full
  return cell;
}
}  // namespace

// Colour panel maker: a0 = selected-row word, a1 = colour-number word; v0 = the panel or 0.
void F_00229798(lifted::Context& c) {
  const u32 row_word = Lo(c, kA0), colour_word = Lo(c, kA1);
  Frame frame(c, 128);
  const u32 d = frame.Sp() + 16, label = frame.Sp() + 64, number = frame.Sp() + 96;
  for (u32 k = 0; k < 48; k += 8) W64(d + k, R64(0x00436500 + k));
  CallArgs(c, game::kColourEditor + 8, game::kTakeCell, {1});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(p + 0, 0);
  W32(p + kCpRow, row_word);
  W32(p + kCpColour, colour_word);
  W32(p + kCpCursor, 0);
  W32(p + kRoutine, game::kCpOpening);
  CallArgs(c, game::kColourEditor + 16, game::kBoxCell, {0, 0, 4, d, 0x26377, 0xF4640, 0});
  const u32 box = Must(Lo(c, kV0), game::kColourEditor, 0);
  W32(p + kCpFrame, box);
  CallArgs(c, game::kColourEditor + 24, game::kBoxAppear, {box});
  CallArgs(c, game::kColourEditor + 32, game::kBoxCell, {1, 0, 2, d + 16, 0x57D96, 0xF4340, 0});
  W32(p + kCpHeader, Must(Lo(c, kV0), game::kColourEditor, 1));
  W16(label + 0, IntFromFloat(R32(d + 16)) + 8);
  W16(label + 2, IntFromFloat(R32(d + 20)) + 4);
  W32(label + 4, 0x004261C8);
  W32(label + 8, 210);
  W32(label + 12, 0);
  W32(label + 16, 0xF5240);
  W8(label + 20, 1);
  W8(label + 22, 0);
  CallArgs(c, game::kColourEditor + 40, game::kTextCell, {1, label});
  W32(p + kCpTitle, Must(Lo(c, kV0), game::kColourEditor, 1));
  CallArgs(c, game::kColourEditor + 48, game::kColourOf, {R32(colour_word)});
  const u32 colour = Lo(c, kV0);
  W16(number + 0, 271);
  W32(number + 8, 0);
  W32(number + 12, 3);
  W32(number + 16, 210);
  W32(number + 20, 0);
  W32(number + 24, 0xF5240);
  W8(number + 28, 1);
  W8(number + 30, 0);
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kColourEditor);
    const u32 y = 289 + 16 * j, value = Component(colour, j);
    W16(label + 0, 46);
    W16(label + 2, y);
    W32(label + 4, 0x004261E8 + 2 * j);
    CallArgs(c, game::kColourEditor + 56, game::kTextCell, {1, label});
    W32(p + kCpLabels + 4 * j, Must(Lo(c, kV0), game::kColourEditor, 1));
    W16(number + 2, y);
    W32(number + 4, value);
    CallArgs(c, game::kColourEditor + 64, game::kValueCell, {1, number});
    W32(p + kCpNumbers + 4 * j, Must(Lo(c, kV0), game::kColourEditor, 1));
    CallArgs(c, game::kColourEditor + 72, game::kMakeGauge, {d + 32, 255, value, j, 3});
    W32(p + kCpGauges + 4 * j, Must(Lo(c, kV0), game::kColourEditor, 0));
    W32(d + 36, FloatAdd(R32(d + 36), kF16));
    W32(d + 44, FloatAdd(R32(d + 44), kF16));
  }
  W32(p + kCpLevel, kF28);
  W32(p + kCpStep, R32(0x0044005C));
  W8(p + kCpDir, 1);
  W8(p + kCpPhase, 0);
  W8(p + kCpClose, 0);
  Set(c, kV0, p);
}

// Header alignment: a0 = the panel; v0 = the title's new y.
void F_00229A88(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 f = R32(p + kCpFrame), h = R32(p + kCpHeader), t = R32(p + kCpTitle);
  Frame frame(c, 16);
  CallArgs(c, game::kFitTitle + 8, game::kCopyQuadword, {h + kBoxRect, f + kBoxRect});
  const u32 top = FloatSub(R32(h + 36), kF16);
  W32(h + 96, R32(f + 96));
  W32(h + 36, top);
  W32(h + 44, FloatAdd(top, kF32));
  const u32 y = IntFromFloat(FloatAdd(top, kF4));
  W16(t + 18, y);
  Set(c, kV0, y);
}

// Colour panel opening step: a0 = the panel.
void F_00229B20(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 16);
  if (const u32 cursor = R32(p + kCpCursor); cursor != 0) {
    if (RS8(cursor + kCurState) == 1) {
      W8(p + kCpPhase, 1);
      W32(p + kRoutine, game::kCpActive);
    }
    return;
  }
  CallArgs(c, game::kCpOpening + 8, game::kFitTitle, {p});
  if (R8(R32(p + kCpFrame) + kBoxState) != 1) return;
  CallArgs(c, game::kCpOpening + 16, game::kMakeCursor, {39, 20, 16 * R32(R32(p + kCpRow)) + 284});
  W32(p + kCpCursor, Lo(c, kV0));
}

// Colour panel active step: a0 = the panel.
void F_00229BB8(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 16);
  if (R8(p + kCpClose) != 0) {
    W8(R32(p + kCpTitle) + kLbClose, 1);
    for (u32 j = 0; j < 3; ++j) {
      lifted::LoopHead(c, game::kCpActive);
      W8(R32(p + kCpLabels + 4 * j) + kLbClose, 1);
      W8(R32(p + kCpGauges + 4 * j) + kGClose, 1);
      W8(R32(p + kCpNumbers + 4 * j) + kNbClose, 1);
    }
    W8(R32(p + kCpCursor) + kCurClose, 1);
    CallArgs(c, game::kCpActive + 8, game::kTimedClose, {R32(p + kCpFrame)});
    W32(p + kRoutine, game::kClosing);
    W8(p + kCpPhase, 2);
    return;
  }
  CallArgs(c, game::kCpActive + 16, game::kColourOf, {R32(R32(p + kCpColour))});
  const u32 colour = Lo(c, kV0);
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kCpActive);
    W32(R32(p + kCpGauges + 4 * j) + kGValue, Component(colour, j));
    W32(R32(p + kCpNumbers + 4 * j) + kNbValue, Component(colour, j));
  }
  W16(R32(p + kCpCursor) + kCurY, 16 * R32(R32(p + kCpRow)) + 284);
  const u32 level = R32(p + kCpLevel), step = R32(p + kCpStep);
  if (R8(p + kCpDir) != 0) {
    const u32 v = FloatSub(level, step);
    if (FloatBelow(kF28, v)) {
      W32(p + kCpLevel, v);
    } else {
      W32(p + kCpLevel, kF28);
      W8(p + kCpDir, 0);
    }
  } else {
    const u32 v = FloatAdd(level, step);
    if (FloatBelow(v, kF128)) {
      W32(p + kCpLevel, v);
    } else {
      W32(p + kCpLevel, kF128);
      W8(p + kCpDir, 1);
    }
  }
  Set(c, kA0, R32(p + kCpCursor));
  CallFloats(c, game::kCpActive + 24, game::kSetLevel, {R32(p + kCpLevel)});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x002276C8, F_002276C8, nullptr, 216},
    {0x002277A0, F_002277A0, nullptr, 184},
    {0x00227858, F_00227858, nullptr, 8},
    {0x00227860, F_00227860, nullptr, 656},
    {0x00227AF0, F_00227AF0, nullptr, 360},
    {0x00227C58, F_00227C58, nullptr, 216},
    {0x00227D30, F_00227D30, nullptr, 184},
    {0x00227DE8, F_00227DE8, nullptr, 80},
    {0x00227E38, F_00227E38, nullptr, 24},
    {0x00227E50, F_00227E50, nullptr, 24},
    {0x00227E68, F_00227E68, nullptr, 200},
    {0x00227F30, F_00227F30, nullptr, 96},
    {0x00227F90, F_00227F90, nullptr, 56},
    {0x00227FC8, F_00227FC8, nullptr, 432},
    {0x00228178, F_00228178, nullptr, 392},
    {0x00228300, F_00228300, nullptr, 88},
    {0x00228358, F_00228358, nullptr, 352},
    {0x002284B8, F_002284B8, nullptr, 352},
    {0x00228618, F_00228618, nullptr, 320},
    {0x00228758, F_00228758, nullptr, 648},
    {0x002289E0, F_002289E0, nullptr, 520},
    {0x00228BE8, F_00228BE8, nullptr, 232},
    {0x00228CD0, F_00228CD0, nullptr, 72},
    {0x00228D18, F_00228D18, nullptr, 72},
    {0x00228D60, F_00228D60, nullptr, 120},
    {0x00228DD8, F_00228DD8, nullptr, 408},
    {0x00228F70, F_00228F70, nullptr, 168},
    {0x00229018, F_00229018, nullptr, 392},
    {0x002291A0, F_002291A0, nullptr, 128},
    {0x00229220, F_00229220, nullptr, 32},
    {0x00229240, F_00229240, nullptr, 160},
    {0x002292E0, F_002292E0, nullptr, 320},
    {0x00229420, F_00229420, nullptr, 368},
    {0x00229590, F_00229590, nullptr, 96},
    {0x002295F0, F_002295F0, nullptr, 72},
    {0x00229638, F_00229638, nullptr, 72},
    {0x00229680, F_00229680, nullptr, 144},
    {0x00229710, F_00229710, nullptr, 136},
    {0x00229798, F_00229798, nullptr, 752},
    {0x00229A88, F_00229A88, nullptr, 152},
    {0x00229B20, F_00229B20, nullptr, 152},
    {0x00229BB8, F_00229BB8, nullptr, 424},
};
// clang-format on
