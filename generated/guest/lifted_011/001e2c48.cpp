// The menu dialogs (guest 0x1e2c48-0x1e43d8): the dialogs of the first, second and third kinds,
// each an opener, a per-frame update and a close routine, over the dialog globals that every dialog kind shares
// (the result routine 0x421970, the delivered choice 0x421978, the mode 0x421979, the shown flag
// 0x42197a, the inner rectangle words 0x421990-0x42199c and the per-kind record pointers from
// 0x441540 on) and the fixed object slots and element ids 460-469 and 511.
//
// How these functions are written:
//  - The opener's 144-byte frame holds the values it builds before copying them into the record,
//    as the game's code keeps them: the mode-2 cursor values at sp+0..sp+60 and the two scheme
//    colours at sp+64 and sp+80.
//  - An opener whose slot query answers -1 returns v0 = 0 at once and writes nothing (the game's
//    code would write the routine words of slot -1); one whose heap block is 0 clears the
//    routine words it stored in the slot again and returns v0 = 0, writing no record and no
//    dialog global.
//  - The updates' timeout paths carry the loop-budget check at 0x1e31f0, 0x1e3948 and 0x1e41c0
//    (first, second and third kind), where each jumps back to its close sequence; the third
//    kind's opener charges its line count loop at 0x1e3ca8 on each of its three passes.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the menu object table and the menu services ----

// ---- menu words and the dialog globals ----

constexpr u32 kConfirm = 0x20000000, kCancel = 0x40000000;

// ---- the first kind's routines and its record ----

constexpr u32 kSecondUpdate = 0x001E38F0, kSecondClose = 0x001E3B00;
constexpr u32 kDialogSlot = 460;
constexpr u32 kRecordSize = 496;
constexpr u32 kOuter = 0, kTitleStrip = 80, kBodyPanel = 160, kCursor = 240, kTitleBox = 320, kBodyText = 368;
constexpr u32 kFrames = 448, kSlot = 452, kExtraHeight = 464, kClosingCount = 468, kRecordMode = 470;
constexpr u32 kClosing = 471, kDone = 472;
// The third kind's record.
constexpr u32 kThirdUpdate = 0x001E4168, kThirdClose = 0x001E4370, kThirdRecord = 0x00441548;
constexpr u32 kThirdRecordSize = 608, kThirdTitle = 0x00440C50;
constexpr u32 kLine2 = 432, kLine3 = 496, kThirdFrames = 576, kThirdSlot = 580, kThirdExtraHeight = 592;
constexpr u32 kThirdClosingCount = 596, kLines = 598, kThirdMode = 599, kThirdClosing = 600, kThirdDone = 601;
// The second kind's own bytes after the closing counter.
constexpr u32 kResultFlag = 470, kConfirmed = 471, kSecondMode = 472, kSecondClosing = 473, kSecondDone = 474;

// ---- MenuDialogParams ----

constexpr u32 kPOuterLeft = 0, kPOuterTop = 4, kPOuterRight = 8, kPOuterBottom = 12;
constexpr u32 kPInnerLeft = 16, kPInnerTop = 20, kPInnerRight = 24, kPInnerBottom = 28;
constexpr u32 kPTitleX = 32, kPTitleY = 36, kPBodyX = 40, kPBodyY = 44, kPChoiceTop1 = 52, kPChoiceTop2 = 60;
constexpr u32 kPMode = 68, kPScheme = 76, kPTitle = 80, kPBody = 84;
constexpr u32 kPLine1 = 80, kPLine2 = 84, kPLine3 = 88;  // the third kind's body lines

// ---- float words ----

constexpr u32 kF0 = 0x00000000, kF1 = 0x3F800000, kFMinus1 = 0xBF800000, kF5 = 0x40A00000, kF10 = 0x41200000;
constexpr u32 kF16 = 0x41800000, kF20 = 0x41A00000, kF32 = 0x42000000, kF40 = 0x42200000, kF50 = 0x42480000;
constexpr u32 kF64 = 0x42800000, kF76 = 0x42980000, kF84 = 0x42A80000, kF128 = 0x43000000, kF160 = 0x43200000;
constexpr u32 kF196 = 0x43440000, kF210 = 0x43520000, kF220 = 0x435C0000, kF240 = 0x43700000;

// The fields every dialog window record shares: the four f32 at +16..+28, +56..+76 and +77.
void WindowCommon(u32 w, u32 id) {
  W32(w + 16, kF16);
  W32(w + 20, kF16);
  W32(w + 24, kF5);
  W32(w + 28, kF50);
  W32(w + 56, 0xFFFFFFFF);
  W32(w + 60, 0xFFFFFFFF);
  W32(w + 64, id);
  W32(w + 68, 1);
  W32(w + 72, 0xFFFFFFFF);
  W8(w + 76, 2);
  W8(w + 77, 0xFF);
}

void WindowColour(u32 w, u32 r, u32 g, u32 b, u32 a, u32 f48, u32 f52) {
  W32(w + 32, r);
  W32(w + 36, g);
  W32(w + 40, b);
  W32(w + 44, a);
  W32(w + 48, f48);
  W32(w + 52, f52);
}

// Step by step from the mode read back from 0x421979: the extra height, and in mode 2 the
// sixteen cursor values in the frame at sp+0..sp+60; other modes write neither.
void CursorValues(u32 p, u32 r, u32 sp, u32 extra = kExtraHeight) {
  const i32 m = RS8(game::kDialogLevel);
  if (m == 0 || m == 1) {
    W32(r + extra, kF0);
  } else if (m == 2) {
    const u32 inner_left = R32(p + kPInnerLeft), inner_right = R32(p + kPInnerRight);
    const u32 top1 = R32(p + kPChoiceTop1), top2 = R32(p + kPChoiceTop2);
    W32(sp + 0, FloatAdd(inner_left, kF40));
    W32(sp + 4, top1);
    W32(sp + 8, FloatAdd(inner_left, kF84));
    W32(sp + 12, FloatAdd(top1, kF20));
    W32(sp + 16, FloatSub(inner_right, kF160));
    W32(sp + 20, top2);
    W32(sp + 24, FloatSub(inner_right, kF40));
    W32(sp + 28, FloatAdd(top2, kF20));
    W32(sp + 32, kF32);
    W32(sp + 36, kF220);
    W32(sp + 40, kF76);
    W32(sp + 44, kF240);
    W32(sp + 48, kF76);
    W32(sp + 52, kF220);
    W32(sp + 56, kF196);
    W32(sp + 60, kF240);
    W32(r + extra, kF32);
  }
}

// The body text record at t: colour, id, divisor, position and text.
void BodyLine(u32 t, u32 id, u32 x, u32 y, u32 text) {
  W32(t + 0, kF128);
  W32(t + 4, kF128);
  W32(t + 8, kF128);
  W32(t + 24, id);
  W32(t + 28, 10);
  W32(t + 32, x);
  W32(t + 36, y);
  W32(t + 40, text);
}

// The inner rectangle words, then the element records every kind shares: the three windows
// with the title strip's colour a and the body panel's b (the outer frame taller by the float
// at extra), the cursor record from the frame in mode 2, the title box showing title and the
// first body line showing body.
void FillElements(u32 p, u32 r, u32 sp, const u32 (&a)[3], const u32 (&b)[3], u32 extra, u32 title, u32 body) {
  W32(game::kInnerLeft, IntFromFloat(R32(p + kPInnerLeft)));
  W32(game::kInnerTop, IntFromFloat(R32(p + kPInnerTop)));
  W32(game::kInnerRight, IntFromFloat(R32(p + kPInnerRight)));
  W32(game::kInnerBottom, IntFromFloat(R32(p + kPInnerBottom)));

  const u32 o = r + kOuter;
  StoreFourWords(o, R32(p + kPOuterLeft), R32(p + kPOuterTop), R32(p + kPOuterRight),
             FloatAdd(R32(p + kPOuterBottom), R32(r + extra)));
  WindowCommon(o, 461);
  WindowColour(o, kF20, kF20, kF20, kF64, kF1, kFMinus1);

  const u32 strip_edge = FloatAdd(R32(p + kPInnerTop), kF16);
  const u32 t = r + kTitleStrip;
  StoreFourWords(t, R32(p + kPInnerLeft), R32(p + kPInnerTop), R32(p + kPInnerRight), strip_edge);
  WindowCommon(t, 462);
  WindowColour(t, a[0], a[1], a[2], kF128, kF0, kF0);

  const u32 bp = r + kBodyPanel;
  StoreFourWords(bp, R32(p + kPInnerLeft), strip_edge, R32(p + kPInnerRight), R32(p + kPInnerBottom));
  WindowCommon(bp, 463);
  WindowColour(bp, b[0], b[1], b[2], kF128, kF1, kFMinus1);

  if (R8(game::kDialogLevel) == 2) {
    for (u32 i = 0; i < 16; ++i) W32(r + kCursor + 4 * i, R32(sp + 4 * i));
    W32(r + kCursor + 64, 3);
    W32(r + kCursor + 68, 464);
  }

  const u32 box = r + kTitleBox;
  W32(box + 0, kF210);
  W32(box + 4, kF210);
  W32(box + 8, kF210);
  W32(box + 16, R32(p + kPTitleX));
  W32(box + 20, R32(p + kPTitleY));
  W32(box + 24, kF10);
  W32(box + 28, 466);
  W32(box + 32, title);
  W8(box + 38, 0);

  BodyLine(r + kBodyText, 467, R32(p + kPBodyX), R32(p + kPBodyY), body);
}

// Where the update of the first two kinds keeps its flags and makes its calls.
struct UpdateLayout {
  u32 pointer;                      // the kind's record pointer word
  u32 mode, closing, done;          // record byte offsets
  i32 confirmed;                    // the confirmed flag's offset, or -1 (the first kind has none)
  u32 timeout_head;                 // the budget check of the timeout's backward jump
  u32 sound_first, sound_other;     // call sites
  u32 windows, box, text, deliver;  // close request call sites
  u32 outer, strip, panel, new_box, new_text, cursor;  // first update call sites
  bool cursor_a1;                   // the cursor constructor is given a1 = 2
};

void DialogUpdate(Context& c, const UpdateLayout& k) {
  Frame frame(c, 32);
  const u32 pointer = k.pointer;
  auto rec = [pointer] { return R32(pointer); };
  const u32 count = R32(rec() + kFrames);
  if (count != 0 && R8(rec() + k.closing) == 0) {
    const u32 pad = static_cast<u32>(R64(game::kMenuPadWord));
    bool close = (pad & (kConfirm | kCancel)) != 0;
    if (!close && R8(rec() + k.mode) == 0 && count == 180) {
      lifted::LoopHead(c, k.timeout_head);
      close = true;
    }
    if (close) {
      W32(game::kScreenState, 0);
      if (R8(game::kDialogLevel) == 2) {
        if ((pad & kConfirm) != 0 && R32(game::kDialogChoice) == 0) {
          PlaySound(c, k.sound_first, 1002);
          if (k.confirmed >= 0 && R8(rec() + kResultFlag) != 0) W8(rec() + static_cast<u32>(k.confirmed), 1);
        } else {
          PlaySound(c, k.sound_other, 1003);
        }
      }
      CallArgs(c, k.windows, game::kCloseWindows, {461, 463});
      CallArgs(c, k.box, game::kBoxClose, {466});
      CallArgs(c, k.text, game::kCloseText, {467});
      if (R8(game::kDialogLevel) == 2) CallArgs(c, k.deliver, game::kDeliver, {2});
      // game::kVignetteWord: the draw word of slot 511
      W32(game::kVignetteWord, 0);
      W8(rec() + k.closing, 1);
    }
  }
  if (R32(rec() + kFrames) == 0) {
    W8(game::kDialog, 1);
    CallArgs(c, k.outer, game::kBorderedWindow, {rec() + kOuter});
    CallArgs(c, k.strip, game::kWindow, {rec() + kTitleStrip});
    CallArgs(c, k.panel, game::kWindow, {rec() + kBodyPanel});
    CallArgs(c, k.new_box, game::kBox, {rec() + kTitleBox});
    CallArgs(c, k.new_text, game::kNewText, {rec() + kBodyText});
    W32(game::kVignetteWord, game::kClipped);
    if (R8(game::kDialogLevel) == 2) {
      if (k.cursor_a1)
        CallArgs(c, k.cursor, game::kNewCursor, {rec() + kCursor, 2});
      else
        CallArgs(c, k.cursor, game::kNewCursor, {rec() + kCursor});
    }
  }
  if (R8(rec() + k.closing) != 0) {
    const u32 n = R16(rec() + kClosingCount) + 1;
    W16(rec() + kClosingCount, n);
    if ((n & 0xFFF0) != 0) {
      if (k.confirmed < 0 || R8(rec() + static_cast<u32>(k.confirmed)) == 0) W32(game::kScreenState, 2);
      W8(game::kDialog, 0);
      W8(rec() + k.done, 1);
    }
  }
  const u32 frames = R32(rec() + kFrames);
  if (frames < 1000000) W32(rec() + kFrames, frames + 1);
}

// The close routine of the first two kinds: once the done flag is set, the slot's three words
// cleared, the record freed and the pointer word cleared.
void DialogClose(Context& c, u32 pointer, u32 done, u32 site) {
  Frame frame(c, 16);
  const u32 r = R32(pointer);
  if (R8(r + done) == 0) return;
  const u32 s = R32(r + kSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, site, game::kHeapFree, {r});
  W32(pointer, 0);
}

// An opener whose slot query answers -1 opens nothing: v0 = 0, nothing written.
bool Refused(Context& c) {
  if (SLo(c, kV0) >= 0) return false;
  Set(c, kV0, 0);
  return true;
}
// An opener whose record cannot be allocated takes its routines back out of slot s: v0 = 0.
bool NoRecord(Context& c, u32 s) {
  if (Lo(c, kV0) != 0) return false;
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  return true;
}

constexpr u32 kColourA[3] = {0x41B80000, 0x42840000, 0x42DA0000};  // 23.0, 66.0, 109.0
constexpr u32 kColourB[3] = {0x41880000, 0x42500000, 0x42AA0000};  // 17.0, 52.0, 85.0

}  // namespace

// ---- the dialog of the first kind ----

void F_001E2C48(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();

  CallArgs(c, 0x001E2C5C, game::kSlotAllocate, {kDialogSlot});
  if (Refused(c)) return;
  const u32 s = Lo(c, kV0);
  const u32 update_word = game::kUpdateWords + 4 * s, close_word = game::kCloseWords + 4 * s;
  W32(update_word, game::kFirstUpdate);
  W32(close_word, game::kFirstClose);

  Set(c, kV0, update_word);
  Set(c, kV1, game::kFirstUpdate);
  Set(c, kA2, close_word);
  CallArgs(c, 0x001E2CA0, game::kAllocate, {kRecordSize, 0});
  if (NoRecord(c, s)) return;
  const u32 r = Lo(c, kV0);

  W32(r + kSlot, s);
  W32(game::kFirstRecord, r);
  const u32 mode = R8(p + kPMode);
  W8(r + kRecordMode, mode);
  W8(game::kDialogLevel, mode);
  W32(game::kCleared, 0);
  W8(r + kClosing, 0);
  W32(r + kFrames, 0);
  W8(r + kDone, 0);
  W16(r + kClosingCount, 0);
  W32(game::kDialogChoice, 0);

  // The scheme colours: the title strip's at sp+64, the body panel's at sp+80.
  const bool scheme = R8(p + kPScheme) != 0;
  W32(sp + 64, scheme ? kColourA[0] : 0x431F0000);  // or 159.0
  W32(sp + 68, scheme ? kColourA[1] : 0x42880000);  // or 68.0
  W32(sp + 72, scheme ? kColourA[2] : kF10);
  W32(sp + 80, scheme ? kColourB[0] : kF128);
  W32(sp + 84, scheme ? kColourB[1] : 0x42580000);  // or 54.0
  W32(sp + 88, scheme ? kColourB[2] : 0x41000000);  // or 8.0

  CursorValues(p, r, sp);
  const u32 a[3] = {R32(sp + 64), R32(sp + 68), R32(sp + 72)};
  const u32 b[3] = {R32(sp + 80), R32(sp + 84), R32(sp + 88)};
  FillElements(p, r, sp, a, b, kExtraHeight, R32(p + kPTitle), R32(p + kPBody));

  c.fpr[1] = R32(p + kPTitleY);
  c.fpr[0] = R32(p + kPBodyY);
  Set(c, kV1, R32(p + kPBody));
  Set(c, kV0, r);
}

constexpr UpdateLayout kFirstLayout = {game::kFirstRecord, kRecordMode, kClosing, kDone, -1, 0x001E31F0,
                                       0x001E322C, 0x001E3240, 0x001E324C, 0x001E3254, 0x001E325C, 0x001E3278,
                                       0x001E32B0, 0x001E32BC, 0x001E32C8, 0x001E32D4, 0x001E32E0, 0x001E3308,
                                       false};

void F_001E3198(lifted::Context& c) { DialogUpdate(c, kFirstLayout); }

void F_001E3388(lifted::Context& c) { DialogClose(c, game::kFirstRecord, kDone, 0x001E33D4); }

// ---- the dialog of the second kind ----

void F_001E33F0(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 112);
  const u32 sp = frame.Sp();

  CallArgs(c, 0x001E3404, game::kSlotAllocate, {kDialogSlot});
  if (Refused(c)) return;
  const u32 s = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * s, kSecondUpdate);
  W32(game::kCloseWords + 4 * s, kSecondClose);
  CallArgs(c, 0x001E3448, game::kAllocate, {kRecordSize, 0});
  if (NoRecord(c, s)) return;
  const u32 r = Lo(c, kV0);
  W32(game::kSecondRecord, r);

  W32(r + kSlot, s);
  const u32 mode = R8(p + kPMode);
  W8(r + kSecondMode, mode);
  W8(r + kResultFlag, R8(p + kPScheme));
  W32(game::kCleared, 0);
  W8(game::kDialogLevel, mode);
  W8(r + kConfirmed, R8(r + kResultFlag) == 0 ? 1 : 0);
  W8(r + kSecondClosing, 0);
  W32(r + kFrames, 0);
  W8(r + kSecondDone, 0);
  W16(r + kClosingCount, 0);
  W32(game::kDialogChoice, 0);

  CursorValues(p, r, sp);
  FillElements(p, r, sp, kColourA, kColourB, kExtraHeight, R32(p + kPTitle), R32(p + kPBody));
  Set(c, kV0, r);
}

constexpr UpdateLayout kSecondLayout = {game::kSecondRecord, kSecondMode, kSecondClosing, kSecondDone,
                                        static_cast<i32>(kConfirmed), 0x001E3948,
                                        0x001E3984, 0x001E39A8, 0x001E39B4, 0x001E39BC, 0x001E39C4, 0x001E39E0,
                                        0x001E3A18, 0x001E3A24, 0x001E3A30, 0x001E3A3C, 0x001E3A48, 0x001E3A70,
                                        true};

void F_001E38F0(lifted::Context& c) { DialogUpdate(c, kSecondLayout); }

void F_001E3B00(lifted::Context& c) { DialogClose(c, game::kSecondRecord, kSecondDone, 0x001E3B4C); }

// ---- the dialog of the third kind ----

void F_001E3B68(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 144);
  const u32 sp = frame.Sp();

  CallArgs(c, 0x001E3B7C, game::kSlotAllocate, {kDialogSlot});
  if (Refused(c)) return;
  const u32 s = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * s, kThirdUpdate);
  W32(game::kCloseWords + 4 * s, kThirdClose);
  CallArgs(c, 0x001E3BC0, game::kAllocate, {kThirdRecordSize, 0});
  if (NoRecord(c, s)) return;
  const u32 r = Lo(c, kV0);
  W32(kThirdRecord, r);

  W32(r + kThirdSlot, s);
  const u32 mode = R8(p + kPMode);
  W8(r + kThirdMode, mode);
  W8(game::kDialogLevel, mode);
  W32(game::kCleared, 0);
  W8(r + kThirdClosing, 0);
  W32(r + kThirdFrames, 0);
  W8(r + kThirdDone, 0);
  W16(r + kThirdClosingCount, 0);
  W8(r + kLines, 0);

  const bool scheme = R8(p + kPScheme) != 0;
  const u32 a[3] = {scheme ? kColourA[0] : 0x431F0000, scheme ? kColourA[1] : 0x42880000, scheme ? kColourA[2] : kF10};
  const u32 b[3] = {scheme ? kColourB[0] : kF128, scheme ? kColourB[1] : 0x42580000, scheme ? kColourB[2] : 0x41000000};

  for (u32 line = 0; line < 3; ++line) {
    lifted::LoopHead(c, 0x001E3CA8);
    if (R32(p + kPLine1 + 4 * line) != 0) W8(r + kLines, R8(r + kLines) + 1);
  }

  CursorValues(p, r, sp, kThirdExtraHeight);
  FillElements(p, r, sp, a, b, kThirdExtraHeight, kThirdTitle, R32(p + kPLine1));
  if (R32(p + kPLine2) != 0)
    BodyLine(r + kLine2, 468, R32(p + kPBodyX), FloatAdd(R32(p + kPBodyY), kF32), R32(p + kPLine2));
  if (R32(p + kPLine3) != 0)
    BodyLine(r + kLine3, 469, R32(p + kPBodyX), FloatAdd(R32(p + kPBodyY), kF64), R32(p + kPLine3));
  Set(c, kV0, r);
}

void F_001E4168(lifted::Context& c) {
  constexpr u32 kEntry = 0x001E4168;
  Frame frame(c, 32);
  CallSites sites(kEntry + 8);
  auto rec = [] { return R32(kThirdRecord); };
  const u32 count = R32(rec() + kThirdFrames);
  if (count != 0 && R8(rec() + kThirdClosing) == 0) {
    const u32 pad = static_cast<u32>(R64(game::kMenuPadWord));
    bool close = (pad & (kConfirm | kCancel)) != 0;
    if (!close && R8(rec() + kThirdMode) == 0 && count == 180) {
      lifted::LoopHead(c, 0x001E41C0);
      close = true;
    }
    if (close) {
      W32(game::kScreenState, 0);
      CallArgs(c, sites.At(0), game::kCloseWindows, {461, 463});
      CallArgs(c, sites.At(1), game::kBoxClose, {466});
      CallArgs(c, sites.At(2), game::kCloseText, {467});
      if (RS8(rec() + kLines) > 1) CallArgs(c, sites.At(3), game::kCloseText, {468});
      if (RS8(rec() + kLines) > 2) CallArgs(c, sites.At(4), game::kCloseText, {469});
      if (R8(game::kDialogLevel) == 2) CallArgs(c, sites.At(5), game::kDeliver, {2});
      W32(game::kVignetteWord, 0);
      W8(rec() + kThirdClosing, 1);
    }
  }
  if (R32(rec() + kThirdFrames) == 0) {
    W8(game::kDialog, 1);
    CallArgs(c, sites.At(6), game::kBorderedWindow, {rec() + kOuter});
    CallArgs(c, sites.At(7), game::kWindow, {rec() + kTitleStrip});
    CallArgs(c, sites.At(8), game::kWindow, {rec() + kBodyPanel});
    CallArgs(c, sites.At(9), game::kBox, {rec() + kTitleBox});
    CallArgs(c, sites.At(10), game::kNewText, {rec() + kBodyText});
    if (RS8(rec() + kLines) > 1) CallArgs(c, sites.At(11), game::kNewText, {rec() + kLine2});
    if (RS8(rec() + kLines) > 2) CallArgs(c, sites.At(12), game::kNewText, {rec() + kLine3});
    W32(game::kVignetteWord, game::kClipped);
    if (R8(game::kDialogLevel) == 2) CallArgs(c, sites.At(13), game::kNewCursor, {rec() + kCursor, 2});
  }
  if (R8(rec() + kThirdClosing) != 0) {
    const u32 n = R16(rec() + kThirdClosingCount) + 1;
    W16(rec() + kThirdClosingCount, n);
    if ((n & 0xFFF0) != 0) {
      W32(game::kScreenState, 2);
      W8(game::kDialog, 0);
      W8(rec() + kThirdDone, 1);
    }
  }
  const u32 frames = R32(rec() + kThirdFrames);
  if (frames < 1000000) W32(rec() + kThirdFrames, frames + 1);
}

void F_001E4370(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 r = R32(kThirdRecord);
  if (R8(r + kThirdDone) == 0) return;
  const u32 s = R32(r + kThirdSlot);
  W32(game::kUpdateWords + 4 * s, 0);
  W32(game::kDrawWords + 4 * s, 0);
  W32(game::kCloseWords + 4 * s, 0);
  CallArgs(c, 0x001E4370 + 8, game::kHeapFree, {r});
  W32(kThirdRecord, 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001E2C48, F_001E2C48, nullptr, 1360},
    {0x001E3198, F_001E3198, nullptr, 496},
    {0x001E3388, F_001E3388, nullptr, 104},
    {0x001E33F0, F_001E33F0, nullptr, 1280},
    {0x001E38F0, F_001E38F0, nullptr, 528},
    {0x001E3B00, F_001E3B00, nullptr, 104},
    {0x001E3B68, F_001E3B68, nullptr, 1536},
    {0x001E4168, F_001E4168, nullptr, 520},
    {0x001E4370, F_001E4370, nullptr, 104},
};
// clang-format on
