// Hub submenu 2 and the default button assignment (guest 0x25a3e0-0x25c1ff), translated:
// the list page's run routine `F_0025A3E0` (cursor, paging, confirm and cancel, the closing,
// the row layout and the scroll marker blink), the entry page's run routine `F_0025B500` (its
// timeline of phases, the list, confirm and cancel, the closing that restores the screen's two
// window layouts), the list page's two draw layers (`F_0025ABF8`: row boxes, entry texts, reward marks and
// scroll markers; `F_0025AE90`: framed windows, highlight badges drawn by `F_0025B9F8` and the
// flashing scroll markers), the entry page's set-up (the step-start routine `F_0025B0A0` that starts the reads of the
// entry's data file and picture file, the step routine `F_0025B150` that copies the entry header
// and list data and creates the box, title and number elements, the list and the picture stream
// and grants the entry's reward once, the slot sentinel reset `F_0025C150`, the picture stream
// set-up `F_0025BCD8` and the frame routine `F_0025B3B0` that fills window layout record 0 and
// creates its window), the stream picture sprite `F_0025BE88` and the screen veil `F_0025C000`
// (each one GIF packet from the current `GifPacketBuffer`), the picture upload `F_0025BD28` (the
// current slot's pixels and CLUT into the GS buffer pair the stream names, alternating) and the
// entry page's list view `F_0025B900` and picture view `F_0025B988`, and the default button
// assignment `F_0025C190`, which writes the 14 unsigned halfwords of a player's `ButtonAssignment` (a0 = the
// `PlayerSetupBlock` + 512; entry k at a0 + 18 + 2k holds the game action of button slot k).
//
// The hub submenu 2 routines find the `Hub2WorkArea` through the word 0x440fa4. Their frames,
// call sites and loop head are the game's. Departures and choices:
//  - The step-start routine, at step 1, reads the entry table and the work area words again after
//    the sentinel reset and takes the picture file number from the entry record read then.
//  - The step routine saves f20 at sp+80 of its 96-byte frame on entry and restores it from there
//    on both ways out; the title element's fifth argument is the word at sp+0 of that frame.
//  - The two list page layers charge their row loops at 0x25ac78 and 0x25aef0; the badge's
//    division by 48 leaves the quotient in LO and the remainder in HI, as the guest code does.
//  - The entry page's phase search has no bound of its own, as in the game's code: each pass is
//    charged at 0x25b750, so a counter beyond the lengths runs into the budget. In phase 1 the
//    picture upload's result is not examined (the game's code compares it with 2, which the
//    upload never returns).
//  - The reward sum is stored once, already capped at 9,999,999.
//  - The picture upload saves s0, s1, s2 and ra as doublewords at sp+32, +48, +64, +80 of its
//    96-byte frame and the two views theirs at sp+0, +16, +32, +48 of their 64-byte frames,
//    restoring them from there; the upload charges its loop head 0x25bdd4 on the one branch back
//    after the first slot's arrival.
//  - The stream picture sprite and the veil hand the sprite writer's result (the end of what it
//    wrote) to the next writer call and to the packet send.
//  - The default button assignment is a leaf without a frame; it stores the halfwords in the
//    guest's order and leaves v0 = 13 and v1 = 1, as the guest code does.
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

constexpr u32 kTitleTextSource = 0x004372B8, kNumberValue = 0x00440F88;
constexpr u32 kPhaseLengths = 0x00427FD0;
constexpr u32 kFadeInStep = 0x004402F4, kFadeOutStep = 0x004402F8;
constexpr u32 kMarkString = 0x00440F80;
constexpr u32 kTextDepth = 0x004402FC, kMarkDepth = 0x00440300, kBoxMarker0Depth = 0x00440304,
              kBoxMarker1Depth = 0x00440308, kBadgeOffset = 0x0044030C, kFrameMarker0Depth = 0x00440310,
              kFrameMarker1Depth = 0x00440314, kBadgeDepth = 0x00440318, kBadgeUv = 0x00427F90;
constexpr u32 kPictureBases = 0x00440F90, kClutBases = 0x00440F98;
constexpr u32 kTex0Toggled = 0x004372C8, kTex0Plain = 0x004372D0, kPictureUv = 0x00427FB0;

// ---- work area ----

constexpr u32 kStepCounter = 7, kSelectedEntry = 19, kStateFrames = 24, kCompletePictures = 5;
constexpr u32 kListEntered = 13184, kBox = 13200, kTitle = 13360, kNumber = 13744, kList = 13888,
              kStream = 13968, kSlots = 14000, kListData = 3185968;
constexpr u32 kRows = 48, kRowsEnd = 12848, kRowEntries = 12852, kRowBytes = 160;
constexpr u32 kMarker0 = 40, kMarker1 = 41, kBlinking = 43, kMarkerAlpha = 44, kFrameCounter = 12;
constexpr u32 kEntryBytes = 528, kSlotBytes = 17440, kSlotCount = 180;

u32 WorkArea() { return R32(game::kWorkAreaWord); }

bool Positive(u32 f) { return FloatValue(f) > 0.0f; }

// A list row lies at least partly inside the 448 lines of the screen: 0 < h, 0 < y + h, y < 448.
bool RowVisible(u32 row, bool height_first) {
  const u32 h = R32(row + 12);
  if (!Positive(h)) return false;
  const u32 y = R32(row + 4);
  const u32 sum = height_first ? FloatAdd(h, y) : FloatAdd(y, h);
  return Positive(sum) && FloatValue(y) < 448.0f;
}

// The state word of a row asks for its text or badge: (word +32 & 0xFF0000FF) is 1 or 2.
bool RowShowsText(u32 row) {
  const u32 state = R32(row + 32) & 0xFF0000FFu;
  return state == 1 || state == 2;
}

// The row's text block top: (y + half * h) - half * set height, the products first.
u32 RowTextTop(u32 row, u32 half) {
  const u32 a = FloatMul(half, R32(row + 12));
  const u32 b = FloatMul(half, R32(row + 28));
  return FloatSub(FloatAdd(R32(row + 4), a), b);
}

// The row walk's end after row k at R + 160: past row 79, or the next row entry not in use.
bool RowWalkEnds(u32 next_row, u32 k) {
  const u32 w = WorkArea();
  return next_row == w + kRowsEnd || R8(w + kRowEntries + 4 * (k + 1)) == 0;
}

}  // namespace

namespace {

// The list page's positions: j (1 to 80) is present when byte +0 of its record at W + 12848 + 4j
// is non-zero; it is shown by the list row at W + 48 + 160 (j - 1).
bool Present(i32 j) { return RS8(WorkArea() + 12848 + 4 * static_cast<u32>(j)) != 0; }
u32 ListRow(u32 j) { return WorkArea() + kRows + kRowBytes * (j - 1); }
i32 CursorIndex() { return RS16(WorkArea() + 34); }
i32 CursorRow() { return RS16(WorkArea() + 32); }

// Every list row closes at once: state 2, no delay; charged at head each pass.
void CloseAllRows(Context& c, u32 head) {
  for (u32 j = 1; j <= 80; ++j) {
    lifted::LoopHead(c, head);
    W8(ListRow(j) + 32, 2);
    W8(ListRow(j) + 35, 0);
  }
}

// The list run routine's ways out: f20 back from the frame, v0 the result, v1 = W.
void ListReturn(Context& c, u32 sp, u32 v0) {
  c.fpr[20] = R32(sp + 96);
  Set(c, kV0, v0);
  Set(c, kV1, WorkArea());
}

}  // namespace

// The list page's run routine: v0 = 2 when the closing after a confirm ends, else the current
// state; v1 = the work area.
void F_0025A3E0(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W32(sp + 96, c.fpr[20]);
  u32 w = WorkArea();
  if (R8(w + 3) != 0) {
    if (R8(w + 3) != 255) W8(w + 3, R8(w + 3) + 1);
    u32 closed = 0;
    for (u32 j = 1; j <= 80; ++j) {
      lifted::LoopHead(c, 0x0025A438);
      CallArgs(c, 0x0025A438, game::kAnimate, {ListRow(j)});
      const u32 row = ListRow(j);
      if (R8(row + 32) == 2 && R8(row + 33) != 0) ++closed;
    }
    w = WorkArea();
    if (R8(w + 3) > 15 && closed == 80) {
      if (R8(w + 16) != 0) {
        W8(w + 16, 0);
        ListReturn(c, sp, 2);
        return;
      }
      W8(w + 4, 1);
    }
    ListReturn(c, sp, R8(w + 0));
    return;
  }

  bool recreate = false;
  const i32 count = RS32(game::kListCount);
  if (R8(w + 37) == 0) {
    if (MenuPadHas(0x10)) {
      PlaySound(c, 0x0025A4CC, 1001);
      w = WorkArea();
      const i32 index = CursorIndex(), row = CursorRow();
      if (Present(index - 1)) {
        W16(w + 34, static_cast<u32>(index - 1));
        if (row > 0) W16(w + 32, static_cast<u32>(row - 1));
        W8(w + 42, 0);
        W8(w + 43, 1);
      } else if (count < 10) {
        W16(w + 34, static_cast<u32>(count));
        W16(w + 32, static_cast<u32>(count - 1));
      } else {
        W16(w + 32, 8);
        W16(w + 34, static_cast<u32>(count));
        recreate = true;
      }
    }
    if (MenuPadHas(0x40)) {
      PlaySound(c, 0x0025A56C, 1001);
      w = WorkArea();
      const i32 index = CursorIndex(), row = CursorRow();
      if (Present(index + 1)) {
        W16(w + 34, static_cast<u32>(index + 1));
        if (row <= 7) W16(w + 32, static_cast<u32>(row + 1));
        W8(w + 42, 0);
        W8(w + 43, 2);
      } else {
        W16(w + 32, 0);
        W16(w + 34, 1);
        if (count >= 10) recreate = true;
      }
    }
    if (MenuPadHas(0x400)) {
      PlaySound(c, 0x0025A604, 1001);
      w = WorkArea();
      i32 found = 0;
      for (i32 k = 1; k <= 9; ++k) {
        lifted::LoopHead(c, 0x0025A64C);
        if (!Present(CursorIndex() - CursorRow() - k)) break;
        ++found;
      }
      if (found > 0) {
        W16(w + 34, static_cast<u32>(CursorIndex() - found));
        recreate = true;
      } else if (count >= 10) {
        W16(w + 34, static_cast<u32>(count + CursorRow() - 8));
        recreate = true;
      }
      lifted::LoopHead(c, 0x0025A6B0);
    }
    if (MenuPadHas(0x800)) {
      PlaySound(c, 0x0025A6BC, 1001);
      w = WorkArea();
      i32 found = 0;
      for (i32 k = 1; k <= 9; ++k) {
        lifted::LoopHead(c, 0x0025A708);
        if (!Present(CursorIndex() - CursorRow() + 8 + k)) break;
        ++found;
      }
      if (found > 0) {
        W16(w + 34, static_cast<u32>(CursorIndex() + found));
        recreate = true;
      } else if (count >= 10) {
        W16(w + 34, static_cast<u32>(CursorRow() + 1));
        recreate = true;
      }
      lifted::LoopHead(c, 0x0025A760);
    }
    if (MenuPadHas(0x20000000)) {
      PlaySound(c, 0x0025A770, 1002);
      CloseAllRows(c, 0x0025A790);
      w = WorkArea();
      W8(w + 3, 1);
      W8(w + 16, 1);
      W8(w + 40, 0);
      W8(w + 41, 0);
      W8(w + 19, R8(w + 12848 + 4 * static_cast<u32>(CursorIndex()) + 1));
      CallArgs(c, 0x0025A7EC, game::kCloseWindows, {10, 11});
      ListReturn(c, sp, R8(WorkArea() + 0));
      return;
    }
    lifted::LoopHead(c, 0x0025A800);
  }
  w = WorkArea();
  if (R32(w + 20) > 15) {
    if (MenuPadHas(0x40000000)) {
      PlaySound(c, 0x0025A828, 1003);
      CloseAllRows(c, 0x0025A848);
      w = WorkArea();
      W8(w + 3, 1);
      W8(w + 40, 0);
      W8(w + 41, 0);
      ListReturn(c, sp, R8(w + 0));
      return;
    }
    lifted::LoopHead(c, 0x0025A884);
  }

  // Layout: the cursor mark, then the walk over the present positions.
  for (u32 j = 1; j <= 80; ++j) {
    lifted::LoopHead(c, 0x0025A8A0);
    const u32 row = ListRow(j);
    if (static_cast<i32>(j) == CursorIndex()) {
      if (R8(row + 34) == 0) W8(row + 34, 1);
    } else {
      W8(row + 34, 0);
    }
  }
  u32 y = FloatSub(Imm(46.0f),
                   FloatMul(FloatFromInt(static_cast<u32>(CursorIndex() - CursorRow() - 1)), Imm(40.5f)));
  u32 settled = 0, delay = 0, walked = 0;
  if (Present(1)) {
    for (u32 j = 1;; ++j) {
      lifted::LoopHead(c, 0x0025A928);
      const u32 row = ListRow(j);
      if (FloatValue(y) < 46.0f) {
        if (R8(row + 32) != 2) W8(row + 32, 2);
      } else if (FloatValue(y) > 370.0f) {
        lifted::LoopHead(c, 0x0025A95C);
        if (R8(row + 32) != 2) W8(row + 32, 2);
      } else {
        const bool closing = R8(row + 32) == 2;
        if (closing || recreate) {
          if (!closing) lifted::LoopHead(c, 0x0025A984);
          PutArgs(c, {row, 2, 99, 119, 255, 134, 45, delay});
          CallFloats(c, 0x0025A9C0, game::kElementInit, {R32(row + 16), y, Imm(504.0f), Imm(32.0f), Imm(4.0f)});
          delay += 2;
        } else if (!FloatEqual(R32(row + 20), y)) {
          W32(row + 20, y);
        } else if (R8(row + 32) == 1 && R8(row + 33) != 0 && FloatEqual(R32(row + 4), R32(row + 20))) {
          ++settled;
        }
      }
      CallArgs(c, 0x0025AA14, game::kAnimate, {ListRow(j)});
      y = FloatAdd(y, Imm(40.5f));
      walked = j;
      if (j == 80 || !Present(static_cast<i32>(j) + 1)) break;
    }
  }
  w = WorkArea();
  const bool busy = settled != (walked < 9 ? walked : 9);
  W8(w + 37, busy ? 1 : 0);
  if (!busy) W8(w + 36, 1);
  if (R8(w + 36) != 0) {
    const i32 top = CursorIndex() - CursorRow();
    W8(w + 40, Present(top - 1) ? 1 : 0);
    W8(w + 41, Present(top + 9) ? 1 : 0);
  } else {
    W8(w + 40, 0);
    W8(w + 41, 0);
  }
  if (R16(w + 40) != 0) {
    const u32 phase = R8(w + 42);
    if (phase == 1) {
      const u32 a = FloatAdd(R32(w + 44), R32(kFadeInStep));
      if (FloatValue(a) < 128.0f) {
        W32(w + 44, a);
      } else {
        W32(w + 44, Imm(128.0f));
        W8(w + 42, 2);
      }
    } else if (phase == 2) {
      const u32 a = FloatSub(R32(w + 44), R32(kFadeOutStep));
      if (FloatValue(a) > 28.0f) {
        W32(w + 44, a);
      } else {
        W8(w + 42, 1);
        W32(w + 44, Imm(28.0f));
        W8(w + 43, 0);
      }
    } else if (phase == 0) {
      W8(w + 42, 2);
      W32(w + 44, Imm(128.0f));
    }
  }
  ListReturn(c, sp, R8(w + 0));
}

// The list page's boxes, entry texts, reward marks and scroll markers.
void F_0025ABF8(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  W32(sp + 208, c.fpr[22]);
  W32(sp + 200, c.fpr[21]);
  W32(sp + 192, c.fpr[20]);
  u32 w = WorkArea();
  if (R8(w + kRowEntries) != 0) {
    c.fpr[21] = Imm(0.5f);
    c.fpr[22] = 0;
    u32 row = w + kRows;
    for (u32 k = 0;; ++k) {
      lifted::LoopHead(c, 0x0025AC78);
      const u32 index = R8(w + kRowEntries + 1 + 4 * k);
      if (RowVisible(row, true)) {
        CallArgs(c, 0x0025ACC0, game::kBoxDrawer, {row});
        if (RowShowsText(row)) {
          W32(sp + 24, R32(game::kListColours + 8));
          W32(sp + 16, R32(game::kListColours + 0));
          W32(sp + 20, R32(game::kListColours + 4));
          c.fpr[20] = RowTextTop(row, c.fpr[21]);
          W32(sp + 28, R32(row + 76));
          PutArgs(c, {R32(game::kEntryTableWord) + kEntryBytes * index, 255, 0, sp + 16});
          CallFloats(c, 0x0025AD60, game::kTextPicture,
                     {FloatAdd(R32(row + 16), Imm(8.0f)), FloatAdd(c.fpr[20], Imm(4.0f)), R32(kTextDepth)});
          W32(sp + 20, R32(game::kTextColour + 4));
          W32(sp + 16, R32(game::kTextColour + 0));
          W32(sp + 24, R32(game::kTextColour + 8));
          W32(sp + 28, R32(row + 76));
          if ((R8(game::kEntryFlags + index) & 0x80) != 0) {
            PutArgs(c, {kMarkString, 255, sp + 16});
            CallFloats(c, 0x0025ADCC, game::kRightText,
                       {FloatSub(FloatAdd(R32(row + 16), R32(row + 24)), Imm(12.0f)),
                        FloatAdd(c.fpr[20], Imm(18.0f)), R32(kMarkDepth)});
          }
        }
      }
      row += kRowBytes;
      if (RowWalkEnds(row, k)) break;
    }
  }
  w = WorkArea();
  if (R8(w + kMarker0) != 0) {
    PutArgs(c, {0});
    CallFloats(c, 0x0025AE20, game::kIcon, {Imm(580.0f), Imm(52.0f), R32(kBoxMarker0Depth)});
  }
  w = WorkArea();
  if (R8(w + kMarker1) != 0) {
    PutArgs(c, {1});
    CallFloats(c, 0x0025AE4C, game::kIcon, {Imm(580.0f), Imm(376.0f), R32(kBoxMarker1Depth)});
  } else {
    Set(c, kV0, w);
    Set(c, kV1, 0);
  }
  c.fpr[20] = R32(sp + 192);
  c.fpr[21] = R32(sp + 200);
  c.fpr[22] = R32(sp + 208);
}

// The list page's framed windows, highlight badges and flashing scroll markers.
void F_0025AE90(lifted::Context& c) {
  u32 w = WorkArea();
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  W32(sp + 128, c.fpr[22]);
  W32(sp + 120, c.fpr[21]);
  W32(sp + 112, c.fpr[20]);
  if (R8(w + kRowEntries) != 0) {
    c.fpr[20] = Imm(0.5f);
    c.fpr[21] = 0;
    c.fpr[22] = Imm(448.0f);
    u32 row = w + kRows;
    for (u32 k = 0;; ++k) {
      lifted::LoopHead(c, 0x0025AEF0);
      const u32 entry = R8(w + kRowEntries + 1 + 4 * k);
      if (RowVisible(row, false)) {
        if (R8(row + 34) != 0) CallArgs(c, 0x0025AF3C, game::kFrameDrawer, {row});
        if (RowShowsText(row)) {
          const u32 top = RowTextTop(row, c.fpr[20]);
          if (RS8(game::kEntryFlags + entry) >= 0) {
            PutArgs(c, {R32(row + 76), R32(WorkArea() + kFrameCounter)});
            CallFloats(c, 0x0025AFB0, game::kBadge,
                       {FloatAdd(R32(row + 16), R32(kBadgeOffset)), FloatAdd(top, Imm(12.0f))});
          }
        }
      }
      row += kRowBytes;
      if (RowWalkEnds(row, k)) break;
    }
  }
  w = WorkArea();
  if (R8(w + kMarker0) != 0) {
    const u32 alpha = R8(w + kBlinking) < 2 ? R32(w + kMarkerAlpha) : Imm(28.0f);
    PutArgs(c, {0});
    CallFloats(c, 0x0025B01C, game::kMarker, {Imm(580.0f), Imm(52.0f), R32(kFrameMarker0Depth), alpha});
  }
  w = WorkArea();
  if (R8(w + kMarker1) != 0) {
    const u32 blinking = R8(w + kBlinking);
    const u32 alpha = blinking == 2 || blinking == 0 ? R32(w + kMarkerAlpha) : Imm(28.0f);
    PutArgs(c, {1});
    CallFloats(c, 0x0025B06C, game::kMarker, {Imm(580.0f), Imm(376.0f), R32(kFrameMarker1Depth), alpha});
  } else {
    Set(c, kV0, 0);
    Set(c, kV1, w);
  }
  c.fpr[20] = R32(sp + 112);
  c.fpr[21] = R32(sp + 120);
  c.fpr[22] = R32(sp + 128);
}

namespace {


// The entry page leaves its input step: the sound, the three elements closing, window 10 asked
// to close, the closing timer started; v0 = the current state.
void LeaveEntryPage(Context& c, u32 sound) {
  PlaySound(c, 0x0025B898, sound);
  u32 w = WorkArea();
  W8(w + kBox + 32, 2);
  W8(w + kTitle + 64, 2);
  W8(w + kNumber + 32, 2);
  CallArgs(c, 0x0025B8B4, game::kCloseWindows, {10, 10});
  w = WorkArea();
  W8(w + 3, R8(w + 3) + 1);
  Set(c, kV0, R8(w + 0));
}

}  // namespace

// The entry page's run routine: v0 = 1 when the closing has ended, else the current state.
void F_0025B500(lifted::Context& c) {
  Frame frame(c, 144);
  const u32 sp = frame.Sp();
  W32(sp + 128, c.fpr[20]);
  const auto finish = [&c, sp] { c.fpr[20] = R32(sp + 128); };
  u32 w = WorkArea();
  if (R8(w + 3) != 0) {
    CallArgs(c, 0x0025B548, game::kAnimate, {w + kBox});
    CallArgs(c, 0x0025B550, game::kPanelRun, {WorkArea() + kTitle});
    CallArgs(c, 0x0025B558, game::kBoxAnimate, {WorkArea() + kNumber});
    w = WorkArea();
    W32(w + kStream + 24, FloatFromInt(R32(w + kBox + 76)));
    const u32 timer = R8(w + 3);
    if (timer < 255) W8(w + 3, timer + 1);
    CallArgs(c, 0x0025B580, game::kStreamUpload, {0});
    w = WorkArea();
    const i32 entry = RS8(w + kSelectedEntry);
    const u32 picture = R8(R32(game::kEntryTableWord) + static_cast<u32>(entry * static_cast<i32>(kEntryBytes)) + 48);
    if (static_cast<i32>(picture) == RS8(w + kCompletePictures) && R8(w + 3) > 15) {
      const u32 screen = R32(game::kScreenStateWord);
      WriteWindowLayout(screen, Imm(100.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
      WriteWindowLayout(screen + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
      W32(game::kMenuWordE4, 7);
      W32(game::kSignal, 1);
      Set(c, kV0, 1);
    } else {
      Set(c, kV0, R8(w + 0));
    }
    finish();
    return;
  }

  if (R8(w + kListEntered) != 0 && R32(w + 20) >= 16 && MenuPadHas(0x40000000)) {
    lifted::LoopHead(c, 0x0025B898);
    LeaveEntryPage(c, 1003);
    finish();
    return;
  }

  // The phase of the running-phase counter in the table of phase lengths.
  u32 phase = 0, start = 0;
  for (;;) {
    lifted::LoopHead(c, 0x0025B750);
    const u32 counter = R32(WorkArea() + 20);
    const u32 length = R32(kPhaseLengths + 4 * phase);
    if (counter >= start && counter < start + length) break;
    start += length;
    ++phase;
  }
  if (phase >= 1 && phase <= 3) {
    if (phase == 1) {
      CallArgs(c, 0x0025B7AC, game::kAnimate, {WorkArea() + kBox});
      w = WorkArea();
      const u32 alpha = FloatFromInt(R32(w + kBox + 76));
      W32(w + kStream + 24, alpha);
      CallArgs(c, 0x0025B7D8, game::kStreamUpload, {FloatValue(alpha) == 128.0f ? 0u : 1u});
    } else {
      lifted::LoopHead(c, 0x0025B814);
    }
    CallArgs(c, 0x0025B814, game::kAnimate, {WorkArea() + kBox});
    CallArgs(c, 0x0025B81C, game::kPanelRun, {WorkArea() + kTitle});
    w = WorkArea();
    if (R8(w + kTitle + 65) != 0) CallArgs(c, 0x0025B830, game::kBoxAnimate, {w + kNumber});
  }

  w = WorkArea();
  if (R8(w + kNumber + 32) == 1 && R8(w + kNumber + 33) != 0) {
    W8(w + kListEntered, 1);
    CallArgs(c, 0x0025B860, game::kListUpdate, {w + kList, w + kNumber});
    w = WorkArea();
    if (R8(w + kList + 19) != 0 && R8(w + 3) == 0) {
      LeaveEntryPage(c, 1002);
      finish();
      return;
    }
  }
  Set(c, kV0, R8(w + 0));
  finish();
}

// The entry page's step-start routine: v0 = 1 when the driver must wait for the read (or there is
// nothing to read), 0 to go on at once.
void F_0025B0A0(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 w = WorkArea();
  const u32 step = R8(w + kStepCounter);
  const i32 entry = RS8(w + kSelectedEntry);
  if (step == 0) {
    CallArgs(c, 0x0025B0DC, game::kReadFile, {static_cast<u32>(entry + 125), R32(game::kLoadBufferWord), 0, 0});
    Set(c, kV0, 1);
    return;
  }
  if (step != 1) {
    Set(c, kV0, 1);
    return;
  }
  const u32 picture = R8(R32(game::kEntryTableWord) + static_cast<u32>(entry * static_cast<i32>(kEntryBytes)) + 48);
  if (static_cast<i32>(picture) == RS8(w + kCompletePictures)) {
    Set(c, kV0, 1);
    return;
  }
  CallArgs(c, 0x0025B10C, game::kSlotReset, {w + kSlots});
  const u32 table = R32(game::kEntryTableWord);
  const u32 work = WorkArea();
  const u32 file = R8(table + static_cast<u32>(entry * static_cast<i32>(kEntryBytes)) + 48) + 130;
  CallArgs(c, 0x0025B130, game::kReadFile, {file, work + kSlots, 0, 0});
  Set(c, kV0, 0);
}

// The entry page's step routine: v0 = 0 after step 0, 1 after any later step.
void F_0025B150(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 save = frame.Sp() + 80;
  W32(save, c.fpr[20]);
  const u32 w = WorkArea();
  if (R8(w + kStepCounter) == 0) {
    CallArgs(c, 0x0025B18C, game::kCopyWords, {R32(game::kEntryHeaderWord), R32(game::kLoadBufferWord), 16});
    CallArgs(c, 0x0025B1AC, game::kCopyWords, {w + kListData, R32(game::kLoadBufferWord) + 64, 1024});
    c.fpr[20] = R32(save);
    Set(c, kV0, 0);
    return;
  }
  PutArgs(c, {w + kBox, 5, 125, 150, 0, 0, 0, 15});
  CallFloats(c, 0x0025B1F8, game::kElementInit, {Imm(408.0f), Imm(80.0f), Imm(160.0f), Imm(160.0f), Imm(4.0f)});
  PutArgs(c, {w + kTitle, 0, kTitleTextSource, R32(game::kEntryHeaderWord)});
  W32(frame.Sp() + 0, 0);
  CallFloats(c, 0x0025B248, game::kWindowInit,
             {Imm(72.0f), Imm(128.0f), Imm(304.0f), Imm(56.0f), 0, 0, 0, 0});
  W8(w + kTitle + 66, 0);
  PutArgs(c, {w + kNumber, kNumberValue, 0});
  CallFloats(c, 0x0025B288, game::kTextInit, {Imm(36.0f), Imm(272.0f), Imm(568.0f), Imm(152.0f), Imm(16.0f)});
  W8(w + kNumber + 34, 0);
  CallArgs(c, 0x0025B2B0, game::kListInit, {w + kList, w + kListData, 1, 0, 0});
  const u32 work = WorkArea();
  CallArgs(c, 0x0025B2BC, game::kStreamSetUp, {work + kSlots});
  W8(work + kListEntered, 0);
  const i32 entry = RS8(work + kSelectedEntry);
  if ((R8(game::kEntryFlags + static_cast<u32>(entry)) & 0x80) == 0) {
    const i32 reward = RS16(R32(game::kEntryHeaderWord) + 48);
    if (reward != -1) {
      const i32 category = reward / 100, item = reward - 100 * category;
      CallArgs(c, 0x0025B32C, game::kGiveItem,
               {1, static_cast<u32>(static_cast<i32>(static_cast<i8>(category))), static_cast<u32>(item)});
      W32(game::kProgressCounter, R32(game::kProgressCounter) + 1);
    }
    const u32 sum = R16(R32(game::kEntryHeaderWord) + 50);
    if (sum != 0) {
      const u32 total = R32(game::kProgress) + sum;
      W32(game::kProgress, static_cast<i32>(total) >= 10000000 ? 9999999u : total);
    }
    const u32 flag = game::kEntryFlags + static_cast<u32>(RS8(WorkArea() + kSelectedEntry));
    W8(flag, R8(flag) | 0x80);
  }
  c.fpr[20] = R32(save);
  Set(c, kV0, 1);
}

// The entry page's frame routine: fills window layout record 0 on the state's first frame and
// creates its window on the sixth; v0 = 0.
void F_0025B3B0(lifted::Context& c) {
  Frame frame(c, 64);
  if (RS32(WorkArea() + kStateFrames) == 0) {
    const u32 r = R32(game::kScreenStateWord);
    W8(r + 76, 0);
    W32(r + 4, Imm(24.0f));
    W32(r + 8, Imm(488.0f));
    W32(r + 12, Imm(40.0f));
    W32(r + 0, Imm(100.0f));
    W32(r + 20, Imm(16.0f));
    W32(r + 28, Imm(50.0f));
    W32(r + 16, Imm(16.0f));
    W32(r + 24, Imm(5.0f));
    W8(r + 77, 0xFF);
    W32(r + 56, 0xFFFFFFFFu);
    W32(r + 60, 0xFFFFFFFFu);
    W32(r + 64, 10);
    W32(r + 72, 0xFFFFFFFFu);
    W32(r + 68, 1);
    W32(game::kMenuWordE4, 20);
    W32(r + 32, Imm(5.0f));
    W32(r + 36, Imm(125.0f));
    W32(r + 40, Imm(150.0f));
    W32(r + 44, Imm(128.0f));
    W32(game::kSignal, 1);
    W32(r + 48, 0);
    W32(r + 52, 0);
  }
  if (RS32(WorkArea() + kStateFrames) == 5) CallArgs(c, 0x0025B4D0, game::kWindow, {R32(game::kScreenStateWord)});
  Set(c, kV0, 0);
}

// The picture upload: a0 = hold flag (non-zero: stay on the current slot); v0 = 1 once the stream
// is complete, else 0.
void F_0025BD28(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  W64(sp + 32, c.gpr[kS0]);
  W64(sp + 48, c.gpr[kS1]);
  W64(sp + 64, c.gpr[kS2]);
  W64(sp + 80, c.gpr[kRa]);
  W64(sp + 0, R64(kPictureBases));
  W64(sp + 16, R64(kClutBases));
  c.gpr[kS2] = c.gpr[kA0];
  const auto restore = [&c, sp](u32 v0) {
    c.gpr[kS0] = R64(sp + 32);
    c.gpr[kS1] = R64(sp + 48);
    c.gpr[kS2] = R64(sp + 64);
    c.gpr[kRa] = R64(sp + 80);
    Set(c, kV0, v0);
  };
  u32 w = WorkArea();
  const i32 count = RS16(w + kStream + 2);
  const u32 pair = R8(w + kStream);
  if (count == 180) {
    const i32 entry = RS8(w + kSelectedEntry);
    W8(w + kCompletePictures,
       R8(R32(game::kEntryTableWord) + static_cast<u32>(entry * static_cast<i32>(kEntryBytes)) + 48));
    restore(1);
    return;
  }
  if (R8(w + kStream + 1) == 0) {
    if (RS32(R32(w + kStream + 4) + kSlotBytes - 4) == -1) {
      restore(0);
      return;
    }
    W8(w + kStream + 1, 1);
    w = WorkArea();
    lifted::LoopHead(c, 0x0025BDD4);
  }
  const u32 slot = R32(w + kStream + 12);
  if (RS32(slot + kSlotBytes - 4) == -1) {
    restore(0);
    return;
  }
  Set(c, kS0, slot + 32 + R32(slot + 4));
  Set(c, kS1, 4 * pair);
  CallArgs(c, 0x0025BE10, game::kMemoryToGs, {slot + 32, R32(sp + 4 * pair), 0, 0, 128, 128, 0x13});
  CallArgs(c, 0x0025BE34, game::kMemoryToGs, {Lo(c, kS0), R32(sp + 16 + Lo(c, kS1)), 0, 0, 16, 16, 0});
  w = WorkArea();
  W8(w + kStream, R8(w + kStream) == 0 ? 1 : 0);
  if (c.gpr[kS2] == 0) {
    w = WorkArea();
    W32(w + kStream + 12, R32(w + kStream + 12) + kSlotBytes);
    W16(w + kStream + 2, R16(w + kStream + 2) + 1);
  }
  restore(0);
}

namespace {

// The saves of the two entry page views: s0 at sp+0, s1 at sp+16, s2 at sp+32, ra at sp+48.
void SaveViewRegisters(Context& c, u32 sp) {
  W64(sp + 0, c.gpr[kS0]);
  W64(sp + 16, c.gpr[kS1]);
  W64(sp + 32, c.gpr[kS2]);
  W64(sp + 48, c.gpr[kRa]);
}
void RestoreViewRegisters(Context& c, u32 sp) {
  c.gpr[kS0] = R64(sp + 0);
  c.gpr[kS1] = R64(sp + 16);
  c.gpr[kS2] = R64(sp + 32);
  c.gpr[kRa] = R64(sp + 48);
}

}  // namespace

// The entry page's list view; ends in the list rows' draw (v0 its result).
void F_0025B900(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  SaveViewRegisters(c, sp);
  const u32 w = WorkArea();
  Set(c, kS0, w + kTitle);
  Set(c, kS1, w + kNumber);
  Set(c, kS2, w + kList);
  CallArgs(c, 0x0025B924, game::kBoxDrawer, {w + kBox});
  CallArgs(c, 0x0025B92C, game::kDrawPanel, {Lo(c, kS0)});
  CallArgs(c, 0x0025B934, game::kListBox, {Lo(c, kS1)});
  const u32 number = Lo(c, kS1);
  c.fpr[12] = FloatAdd(R32(number + 16), Imm(8.0f));
  c.fpr[13] = FloatAdd(FloatAdd(R32(number + 20), R32(number + 64)), Imm(4.0f));
  c.fpr[14] = FloatFromInt(R32(number + 92));
  PutArgs(c, {Lo(c, kS2)});
  RestoreViewRegisters(c, sp);
  frame.Leave();
  lifted::TailCall(c, game::kListText);
}

// The entry page's picture view; ends in the stream picture sprite (v0 its result).
void F_0025B988(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 sp = frame.Sp();
  SaveViewRegisters(c, sp);
  const u32 w = WorkArea();
  Set(c, kS0, w + kTitle);
  Set(c, kS1, w + kList);
  Set(c, kS2, w + kNumber);
  CallArgs(c, 0x0025B9AC, game::kFrameDrawer, {w + kBox});
  CallArgs(c, 0x0025B9B4, game::kDrawIcon, {Lo(c, kS0)});
  CallArgs(c, 0x0025B9C0, game::kMarkers, {Lo(c, kS2), Lo(c, kS1)});
  const u32 work = WorkArea();
  c.fpr[0] = R32(work + kStream + 24);
  c.fpr[1] = IntFromFloat(c.fpr[0]);
  Set(c, kV0, work);
  Set(c, kA0, c.fpr[1]);
  c.fpr[12] = R32(work + kStream + 16);
  c.fpr[13] = R32(work + kStream + 20);
  RestoreViewRegisters(c, sp);
  frame.Leave();
  lifted::TailCall(c, game::kStreamPicture);
}

namespace {

// One header of the badge packet: the A+D tag, TEST_1, ALPHA_1 (blend), TEX1_1, TEX0_1 and the
// sprite tag (its first word tag); the badge depth is loaded into f20 (the code loads it between
// TEX1_1's two words; the packet buffer never holds that word, so the order does not matter).
void BadgeHeader(Context& c, u32 at, u64 blend, u32 tag) {
  WriteMenuGsHead(at, blend, 0x8007910621312BB0ull);
  c.fpr[20] = R32(kBadgeDepth);
  StoreFourWords(at + 80, tag, 0x30AB4000, 0x513, 0);
}

}  // namespace

// One highlight badge: a0 = alpha code (128: the pulse), a1 = frame counter, f12, f13 = x, y.
void F_0025B9F8(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  W32(sp + 192, c.fpr[22]);
  W32(sp + 184, c.fpr[21]);
  W32(sp + 176, c.fpr[20]);
  c.fpr[21] = FloatMove(c.fpr[12]);
  c.fpr[22] = FloatMove(c.fpr[13]);
  const i32 counter = SLo(c, kA1);
  const i32 r = counter % 48;
  c.lo = S32(static_cast<u32>(counter / 48));
  c.hi = S32(static_cast<u32>(r));
  u32 alpha = Lo(c, kA0);
  if (c.gpr[kA0] == 128) {
    const i32 t = r < 25 ? r : 48 - r;
    const u32 scaled = FloatDiv(FloatMul(FloatFromInt(static_cast<u32>(t)), Imm(64.0f)), Imm(24.0f));
    alpha = IntFromFloat(scaled) + 64;
  }
  const u32 a = GifPacketStart();
  BadgeHeader(c, a, 0x42, 2);
  W32(sp + 12, static_cast<u32>(static_cast<i32>(alpha) / 2));
  W32(sp + 0, 255);
  W32(sp + 4, 255);
  W32(sp + 8, 255);
  PutArgs(c, {a + 96, kBadgeUv, sp});
  CallFloats(c, 0x0025BBAC, game::kSpriteWriter,
             {c.fpr[21], c.fpr[22], FloatFromInt(R32(kBadgeUv + 8)), FloatFromInt(R32(kBadgeUv + 12)), c.fpr[20]});
  const u32 p = Lo(c, kV0);
  BadgeHeader(c, p, 0x48, 0x8002);
  W32(sp + 0, 255);
  W32(sp + 12, alpha);
  W32(sp + 4, 160);
  W32(sp + 8, 144);
  PutArgs(c, {p + 96, kBadgeUv, sp});
  CallFloats(c, 0x0025BC88, game::kSpriteWriter,
             {c.fpr[21], c.fpr[22], FloatFromInt(R32(kBadgeUv + 8)), FloatFromInt(R32(kBadgeUv + 12)), c.fpr[20]});
  CallArgs(c, 0x0025BC90, game::kSender, {Lo(c, kV0)});
  c.fpr[20] = R32(sp + 176);
  c.fpr[21] = R32(sp + 184);
  c.fpr[22] = R32(sp + 192);
}

// The stream picture sprite: a0 = alpha (opaque when the 64-bit a0 is 128), f12, f13 = x, y.
void F_0025BE88(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  const u64 alpha = c.gpr[kA0];
  W64(sp + 16, R64(kTex0Toggled));
  W64(sp + 24, R64(kTex0Plain));
  const u32 w = WorkArea();
  if (RS16(w + kStream + 2) == 0) {
    Set(c, kV0, 0);
    Set(c, kV1, kTex0Toggled);
    return;
  }
  const u32 e = GifPacketStart();
  StoreFourWords(e, 5, 0x10000000, 0xE, 0);
  StorePair(e + 16, 0x30003, 0x47);
  StorePair(e + 32, 0x44, 0x42);
  StorePair(e + 48, 0x60, 0x14);
  StorePair(e + 64, R64(R8(w + kStream) != 0 ? sp + 16 : sp + 24), 0x06);
  StorePair(e + 80, 0xFFFFFFFFu, 0x3F);
  StoreFourWords(e + 96, 0x8002, alpha == 128 ? 0x308B4000u : 0x30AB4000u, 0x513, 0);
  c.fpr[16] = R32(game::kPictureDepth);
  W32(sp + 0, 128);
  W32(sp + 4, 128);
  W32(sp + 8, 128);
  W32(sp + 12, static_cast<u32>(alpha));
  c.fpr[14] = Imm(128.0f);
  c.fpr[15] = Imm(128.0f);
  CallArgs(c, 0x0025BFE0, game::kSpriteWriter, {e + 112, kPictureUv, sp});
  CallArgs(c, 0x0025BFE8, game::kSender, {Lo(c, kV0)});
}

// The screen veil: black over the whole screen, then a white band from y = 144, both at alpha a0
// (opaque when the 64-bit a0 is 128).
void F_0025C000(lifted::Context& c) {
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  W32(sp + 80, c.fpr[22]);
  W32(sp + 72, c.fpr[21]);
  W32(sp + 64, c.fpr[20]);
  const u64 alpha = c.gpr[kA0];
  CallArgs(c, 0x0025C024, game::kFill, {sp, 0, 16});
  const u32 index = R32(game::kBufferIndex);
  W32(sp + 24, 255);
  W32(sp + 12, static_cast<u32>(alpha));
  const u32 e = R32(game::kBufferStarts + 4 * index);
  W32(sp + 16, 255);
  W32(sp + 20, 255);
  W32(sp + 28, static_cast<u32>(alpha));
  StoreFourWords(e, 1, 0x10000000, 0xE, 0);
  StorePair(e + 16, 0x30003, 0x47);
  StoreFourWords(e + 32, 0x8004, alpha == 128 ? 0x20034000u : 0x20234000u, 0x51, 0);
  c.fpr[21] = R32(game::kVeilDepth);
  c.fpr[16] = c.fpr[21];
  c.fpr[20] = 0;
  c.fpr[22] = Imm(640.0f);
  PutArgs(c, {e + 48, 0, sp});
  CallFloats(c, 0x0025C0F4, game::kSpriteWriter, {0, 0, Imm(640.0f), Imm(448.0f), c.fpr[21]});
  PutArgs(c, {Lo(c, kV0), 0, sp + 16});
  CallFloats(c, 0x0025C120, game::kSpriteWriter, {c.fpr[20], Imm(144.0f), c.fpr[22], Imm(160.0f), c.fpr[21]});
  CallArgs(c, 0x0025C128, game::kSender, {Lo(c, kV0)});
  c.fpr[20] = R32(sp + 64);
  c.fpr[21] = R32(sp + 72);
  c.fpr[22] = R32(sp + 80);
}

// The picture stream set-up: a0 = the first slot.
void F_0025BCD8(lifted::Context& c) {
  const u32 first = Lo(c, kA0);
  const u32 s = WorkArea() + kStream;
  W8(s + 0, 0);
  W32(s + 8, first + kSlotBytes * kSlotCount);
  W32(s + 12, first);
  W32(s + 4, first);
  W8(s + 1, 0);
  W16(s + 2, 0);
  W32(s + 16, Imm(424.0f));
  W32(s + 20, Imm(96.0f));
  W32(s + 24, 0);
}

// The slot sentinel reset: a0 = the first slot; ends in the data cache write-back (v0 its result).
void F_0025C150(lifted::Context& c) {
  const u32 first = Lo(c, kA0);
  for (u32 k = kSlotCount; k-- > 0;) {
    lifted::LoopHead(c, 0x0025C168);
    W32(first + kSlotBytes * k + kSlotBytes - 4, 0xFFFFFFFFu);
  }
  PutArgs(c, {0});
  lifted::TailCall(c, game::kFlushCache);
}

// The default button assignment: a0 = a `PlayerSetupBlock` + 512.
void F_0025C190(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  W16(a + 20, 1);
  W16(a + 44, 13);
  W16(a + 22, 2);
  W16(a + 24, 3);
  W16(a + 26, 8);
  W16(a + 28, 9);
  W16(a + 30, 10);
  W16(a + 32, 11);
  W16(a + 34, 4);
  W16(a + 36, 5);
  W16(a + 38, 6);
  W16(a + 40, 7);
  W16(a + 42, 12);
  W16(a + 18, 0);
  Set(c, kV0, 13);
  Set(c, kV1, 1);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0025A3E0, F_0025A3E0, nullptr, 2072},
    {0x0025ABF8, F_0025ABF8, nullptr, 664},
    {0x0025AE90, F_0025AE90, nullptr, 528},
    {0x0025B0A0, F_0025B0A0, nullptr, 176},
    {0x0025B150, F_0025B150, nullptr, 608},
    {0x0025B3B0, F_0025B3B0, nullptr, 336},
    {0x0025B500, F_0025B500, nullptr, 1024},
    {0x0025B900, F_0025B900, nullptr, 136},
    {0x0025B988, F_0025B988, nullptr, 112},
    {0x0025B9F8, F_0025B9F8, nullptr, 736},
    {0x0025BCD8, F_0025BCD8, nullptr, 80},
    {0x0025BD28, F_0025BD28, nullptr, 352},
    {0x0025BE88, F_0025BE88, nullptr, 376},
    {0x0025C000, F_0025C000, nullptr, 336},
    {0x0025C150, F_0025C150, nullptr, 64},
    {0x0025C190, F_0025C190, nullptr, 112},
};
// clang-format on
