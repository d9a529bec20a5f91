// The panel menu of the machine-screen submenus and the menu input of the nested submenu frame
// loops, guest 0x267b20 up to 0x269470: the panel menu's per-frame update, its two draw handlers
// (row boxes, captions, value list text and scroll arrows; row window frames, value box markers
// and scroll-arrow glow), the row window list (build, removal and the row step), the listing of a
// tree level, the row registration, the value box set-up, the descent step and the back step; the
// two menu key-repeat records' reset, repeat timing and input port; the nested-loop menu input
// step and its key-repeat test.
//
// How these functions are written:
//  - The panel menu's routines reach MachineSubmenuWork through the word at 0x441170: the update,
//    the descent and back steps and the draw handlers read it again before most accesses and after
//    each call, the row step at every row and after each call, the others once on entry.
//  - The first draw handler opens a 208-byte frame, with the caption colour record at its base.
//  - Every loop charges one unit a pass at the routine's entry; in nested loops each pass of
//    either loop charges (the input step: one per port, one per button in the counting pass and
//    one per button in the wrap pass, one per repeat entry; the repeat timing: one per record and
//    one per entry; the row step, the draw handlers and the update's closing test: one per page
//    and one per row; the update's highlight pass: one per slot; the listing: one per row number
//    and one per node visited; the descent and back steps: one per row in each of their passes).
//  - The descent step's branch path ends in a tail jump to the listing, with the frame given back.
//  - Positions, the marker pulse and the list text's alpha are EE single-precision floats; the
//    band test and the pulse limits compare the float values.
//  - Cases whose behaviour in the game's code is not known stop the run (lifted::UnknownCase): an
//    up press in the update that wraps on a level without rows (0x267b20, case 0); the listing of
//    a node whose row number is 32 to 99, which has no row on a page (0x268670, the row number);
//    the reset with a0 other than 0, 1 or 2 (0x268d38, the a0); the input step with a
//    MenuInputPort other than 1 or 2 (0x268e90, the port word).
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The work record and its fields.
constexpr u32 kCursorRow = 32, kCursorIndex = 34, kValueListOpen = 42, kCaptionStep = 43;
constexpr u32 kNodeBlock = 52, kCurrentNode = 56, kPage = 60;
constexpr u32 kRowElements = 64, kPageElements = 5120, kElementBytes = 160;
constexpr u32 kRowSlots = 10304, kPageSlots = 544, kSlotBytes = 16;
constexpr u32 kValueBox = 11392, kValueList = 11536;
constexpr u32 kValueText = 0x00441168;
// The routines.
constexpr u32 kCloseTimer = 3, kCloseDone = 4, kFrameCount = 20, kInputTimer = 36, kListReady = 40, kInputLock = 41;
constexpr u32 kMoreAbove = 44, kMoreBelow = 45, kPulseState = 46, kMarkerFocus = 47, kPulse = 48;
constexpr u32 kPulseRise = 0x004403BC, kPulseFall = 0x004403C0, kPulseHigh = Imm(128.0f), kPulseLow = Imm(28.0f);
constexpr u64 kPadUp = 0x10, kPadDown = 0x40, kPadConfirm = 0x20000000, kPadCancel = 0x40000000;
constexpr u32 kUpperGlowDepth = 0x004403D0, kLowerGlowDepth = 0x004403D4;
constexpr u32 kCaptionDepth = 0x004403C4, kUpperArrowDepth = 0x004403C8;
constexpr u32 kLowerArrowDepth = 0x004403CC;
// The key-repeat records, the input port and the menu pad word.
constexpr u32 kRecordBytes = 80, kStatus = 48, kDelays = 64, kIntervals = 72;
// Row layout.
constexpr u32 kTop = Imm(52.0f), kPitch = Imm(44.0f), kBottom = Imm(360.0f);

u32 Element(u32 w, u32 p, u32 j) { return w + kRowElements + p * kPageElements + j * kElementBytes; }
u32 Slot(u32 w, u32 p, u32 j) { return w + kRowSlots + p * kPageSlots + (j + 1) * kSlotBytes; }

// The held-word bit of hold count b (the button order of the records).
u32 HeldBit(u32 b) {
  switch (b) {
    case 0: return 0x0010;   // up
    case 1: return 0x0040;   // down
    case 2: return 0x0080;   // left
    case 3: return 0x0020;   // right
    case 4: return 0x1000;   // triangle
    case 5: return 0x2000;   // circle
    case 6: return 0x8000;   // square
    case 7: return 0x4000;   // cross
    case 8: return 0x0400;   // L1
    case 9: return 0x0100;   // L2
    case 10: return 0x0002;  // L3
    case 11: return 0x0800;  // R1
    case 12: return 0x0200;  // R2
    case 13: return 0x0004;  // R3
    case 14: return 0x0008;  // start
    default: return 0x0001;  // select
  }
}
// Whether hold count b is set back from 30 to 20: all but L3, R3, start and select.
bool Wraps(u32 b) { return b != 10 && b < 13; }
// Repeat entries 0-5: the hold count and the menu pad word bit.
struct Repeat {
  u32 count, bit;
};
constexpr Repeat kRepeats[6] = {{0, 0x10}, {1, 0x40}, {2, 0x80}, {3, 0x20}, {8, 0x400}, {11, 0x800}};
// The first-press flags: the hold count and the menu pad word bit (cross confirms, circle cancels).
constexpr Repeat kFaces[4] = {{4, 0x10000000}, {7, 0x20000000}, {5, 0x40000000}, {6, 0x80000000}};

u64 WithBit(u64 word, u32 bit, bool on) { return on ? word | bit : word & ~static_cast<u64>(bit); }

}  // namespace

// ---- the per-frame update ----

// Per-frame update: the closing phase, or cursor input, cancel, the value box and list, the row
// highlight, the row step, the scroll markers and their pulse. v0 = byte +0 of the record, v1 = W.
void F_00267B20(lifted::Context& c) {
  Frame frame(c, 16);
  const auto done = [&c] {
    const u32 w = WorkPointer();
    Set(c, kV0, R8(w));
    Set(c, kV1, w);
  };
  const auto play = [&c](u32 site, u32 sound) { PlaySound(c, site, sound); };
  u32 w = WorkPointer();
  if (R8(w + kInputTimer) != 255) W8(w + kInputTimer, R8(w + kInputTimer) + 1);
  if (R8(w + kCloseTimer) != 0) {
    if (R8(w + kCloseTimer) != 255) W8(w + kCloseTimer, R8(w + kCloseTimer) + 1);
    CallArgs(c, game::kUpdate267B20 + 8, game::kRowStep, {0});
    bool settled = true;
    for (u32 q = 0; q < 2; ++q) {
      lifted::LoopHead(c, game::kUpdate267B20);
      for (u32 k = 0; k < 32; ++k) {
        lifted::LoopHead(c, game::kUpdate267B20);
        w = WorkPointer();
        if (R8(Slot(w, q, k)) == 0) continue;
        const u32 e = Element(w, q, k);
        if (R8(e + 32) != 2 || R8(e + 33) == 0) settled = false;
      }
    }
    w = WorkPointer();
    if (R8(w + kCloseTimer) >= 16 && settled) W8(w + kCloseDone, 1);
    done();
    return;
  }
  const u32 box = w + kValueBox, list = w + kValueList;
  u32 table = w + kRowSlots + R32(w + kPage) * kPageSlots;
  const auto in_use = [&table](i32 k) { return R8(table + kSlotBytes * static_cast<u32>(k)) != 0; };
  const auto node_under_cursor = [&table] {
    const u32 w = WorkPointer();
    W32(w + kCurrentNode, R32(table + kSlotBytes * static_cast<u32>(RS16(w + kCursorIndex)) + 4));
  };
  w = WorkPointer();
  if (R8(w + kInputLock) == 0 && R8(w + kValueListOpen) == 0) {
    if ((R64(game::kMenuPadWord) & kPadUp) != 0) {
      play(game::kUpdate267B20 + 16, 1001);
      w = WorkPointer();
      const i32 i = RS16(w + kCursorIndex), r = RS16(w + kCursorRow);
      const i32 count = RS32(game::kRowCount441648);
      if (in_use(i - 1)) {
        W16(w + kCursorIndex, static_cast<u32>(i - 1));
        if (r > 0) W16(w + kCursorRow, static_cast<u32>(r - 1));
        W8(w + kPulseState, 0);
        W8(w + kMarkerFocus, 1);
      } else if (count <= 8) {
        if (count == 0) lifted::UnknownCase(game::kUpdate267B20, 0);
        W16(w + kCursorIndex, static_cast<u32>(count));
        W16(w + kCursorRow, static_cast<u32>(count - 1));
      }
      node_under_cursor();
    }
    if ((R64(game::kMenuPadWord) & kPadDown) != 0) {
      play(game::kUpdate267B20 + 24, 1001);
      w = WorkPointer();
      const i32 i = RS16(w + kCursorIndex), r = RS16(w + kCursorRow);
      if (in_use(i + 1)) {
        W16(w + kCursorIndex, static_cast<u32>(i + 1));
        if (r <= 6) W16(w + kCursorRow, static_cast<u32>(r + 1));
        W8(w + kPulseState, 0);
        W8(w + kMarkerFocus, 2);
      } else if (RS32(game::kRowCount441648) <= 8) {
        W16(w + kCursorRow, 0);
        W16(w + kCursorIndex, 1);
      }
      node_under_cursor();
    }
    if ((R64(game::kMenuPadWord) & kPadConfirm) != 0) {
      play(game::kUpdate267B20 + 32, 1002);
      w = WorkPointer();
      W16(w + kCursorIndex, 1);
      W8(w + kInputTimer, 0);
      W16(w + kCursorRow, 0);
      CallFrom(c, game::kUpdate267B20 + 40, game::kDescend);
    }
  }
  w = WorkPointer();
  if (R8(w + kInputTimer) >= 21 && R32(w + kFrameCount) >= 16 && (R64(game::kMenuPadWord) & kPadCancel) != 0) {
    play(game::kUpdate267B20 + 48, 1003);
    CallFrom(c, game::kUpdate267B20 + 56, game::kBack);
    if (SLo(c, kV0) == -1) {
      CallArgs(c, game::kUpdate267B20 + 64, game::kCloseWindows, {10, 11});
      W8(WorkPointer() + kCloseTimer, 1);
      done();
      return;
    }
    W8(WorkPointer() + kInputTimer, 0);
  }
  CallArgs(c, game::kUpdate267B20 + 72, game::kBoxAnimate, {box});
  u32 ready = 1;
  if (R8(box + 32) == 1) {
    if (R8(box + 33) != 0) {
      CallArgs(c, game::kUpdate267B20 + 80, game::kListUpdate, {list, box});
      if (R8(list + 19) != 0) {
        play(game::kUpdate267B20 + 88, 1002);
        CallFrom(c, game::kUpdate267B20 + 96, game::kBack);
      }
    } else {
      ready = 0;
    }
  }
  w = WorkPointer();
  table = w + kRowSlots + R32(w + kPage) * kPageSlots;
  if (R8(w + kValueListOpen) == 0 || R8(box + 32) == 2) {
    for (u32 k = 1; k <= 32; ++k) {
      lifted::LoopHead(c, game::kUpdate267B20);
      const u32 slot = table + kSlotBytes * k;
      const u32 e = R32(slot + 8);
      if (R8(slot) == 0 || e == 0) continue;
      if (static_cast<i32>(k) == RS16(WorkPointer() + kCursorIndex)) {
        if (R8(e + 34) == 0) W8(e + 34, 1);
      } else {
        W8(e + 34, 0);
      }
    }
  }
  CallArgs(c, game::kUpdate267B20 + 104, game::kRowStep, {0});
  const u32 settled = Lo(c, kV0) & 1;
  w = WorkPointer();
  const u32 list_ready = ready == 1 && settled == 1 ? 1 : 0;
  W8(w + kListReady, list_ready);
  W8(w + kInputLock, 1 - list_ready);
  if (list_ready == 0) {
    W8(w + kMoreAbove, 0);
    W8(w + kMoreBelow, 0);
  } else {
    const i32 i = RS16(w + kCursorIndex), r = RS16(w + kCursorRow);
    W8(w + kMoreAbove, in_use(i - r - 1) ? 1 : 0);
    W8(w + kMoreBelow, in_use(i - r + 8) ? 1 : 0);
  }
  w = WorkPointer();
  if (R8(w + kMoreAbove) != 0 || R8(w + kMoreBelow) != 0) {
    const u32 state = R8(w + kPulseState);
    if (state == 0) {
      W32(w + kPulse, kPulseHigh);
      W8(w + kPulseState, 2);
    } else if (state == 1) {
      const u32 v = FloatAdd(R32(w + kPulse), R32(kPulseRise));
      if (FloatBelow(v, kPulseHigh)) {
        W32(w + kPulse, v);
      } else {
        W32(w + kPulse, kPulseHigh);
        W8(w + kPulseState, 2);
      }
    } else if (state == 2) {
      const u32 v = FloatSub(R32(w + kPulse), R32(kPulseFall));
      if (FloatAbove(v, kPulseLow)) {
        W32(w + kPulse, v);
      } else {
        W8(w + kPulseState, 1);
        W32(w + kPulse, kPulseLow);
        W8(w + kMarkerFocus, 0);
      }
    }
  }
  done();
}

// ---- the draw handlers ----

// First draw handler: every active row's box and caption (page 0, then page 1), the value box, the
// value list's text and the scroll arrows shown. The caption colour record lies at the base of the
// 208-byte frame.
void F_002680B8(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 w0 = WorkPointer();
  const u32 colour = frame.Sp();
  for (u32 k = 0; k < 3; ++k) W32(colour + 4 * k, R32(game::kListColours + 4 * k));
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kBoxDraw);
    for (u32 j = 0; j < 32; ++j) {
      lifted::LoopHead(c, game::kBoxDraw);
      const u32 e = Element(WorkPointer(), p, j);
      if (RS32(e + 52) == 0) continue;
      CallArgs(c, game::kBoxDraw + 8, game::kBoxDrawer, {e});
      W32(colour + 12, R32(e + 76));
      const u32 node = R32(Slot(WorkPointer(), p, j) + 4);
      const u32 x = FloatAdd(R32(e + 16), Imm(8.0f));
      const u32 centre = FloatAdd(R32(e + 4), FloatMul(Imm(0.5f), R32(e + 12)));
      const u32 y = FloatAdd(FloatSub(centre, FloatMul(Imm(0.5f), R32(e + 28))), Imm(4.0f));
      PutArgs(c, {node + 16, 255, 0, colour});
      c.fpr[12] = x;
      c.fpr[13] = y;
      c.fpr[14] = R32(kCaptionDepth);
      CallFrom(c, game::kBoxDraw + 16, game::kTextPicture);
    }
  }
  const u32 box = w0 + kValueBox;
  CallArgs(c, game::kBoxDraw + 24, game::kListBox, {box});
  Set(c, kA0, w0 + kValueList);
  CallFloats(c, game::kBoxDraw + 32, game::kListText,
             {FloatAdd(R32(box + 16), Imm(8.0f)), FloatAdd(FloatAdd(R32(box + 64), R32(box + 20)), Imm(4.0f)),
              FloatFromInt(R32(box + 92))});
  if (R8(WorkPointer() + 44) != 0) {
    Set(c, kA0, 0);
    CallFloats(c, game::kBoxDraw + 40, game::kIcon, {Imm(404.0f), Imm(60.0f), R32(kUpperArrowDepth)});
  }
  if (R8(WorkPointer() + 45) != 0) {
    Set(c, kA0, 1);
    CallFloats(c, game::kBoxDraw + 48, game::kIcon, {Imm(404.0f), Imm(368.0f), R32(kLowerArrowDepth)});
  }
}

// Second draw handler: the frame glow of every visible row window (page 0, then page 1), the
// value box markers and the glow of the scroll arrows shown.
void F_002682D8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w0 = WorkPointer();
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kFrameDraw);
    for (u32 j = 0; j < 32; ++j) {
      lifted::LoopHead(c, game::kFrameDraw);
      const u32 e = Element(WorkPointer(), p, j);
      if (RS32(e + 52) != 0) CallArgs(c, game::kFrameDraw + 8, game::kFrameDrawer, {e});
    }
  }
  CallArgs(c, game::kFrameDraw + 16, game::kMarkers, {w0 + kValueBox, w0 + kValueList});
  u32 w = WorkPointer();
  if (R8(w + 44) != 0) {
    const u32 alpha = R8(w + 47) < 2 ? R32(w + 48) : Imm(28.0f);
    Set(c, kA0, 0);
    CallFloats(c, game::kFrameDraw + 24, game::kMarker, {Imm(404.0f), Imm(60.0f), R32(kUpperGlowDepth), alpha});
  }
  w = WorkPointer();
  if (R8(w + 45) != 0) {
    const u32 s = R8(w + 47);
    const u32 alpha = s == 2 || s == 0 ? R32(w + 48) : Imm(28.0f);
    Set(c, kA0, 1);
    CallFloats(c, game::kFrameDraw + 32, game::kMarker, {Imm(404.0f), Imm(368.0f), R32(kLowerGlowDepth), alpha});
  }
}

// ---- the row window list ----

// Row step: lays the current page's rows out in the band around the cursor, closes and removes
// the other page's rows, steps every row's animation; v0 = 1 when every open row of the current
// page has finished opening.
void F_00268448(lifted::Context& c) {
  Frame frame(c, 16);
  u32 w = WorkPointer();
  const i32 first = RS16(w + kCursorIndex) - RS16(w + kCursorRow) - 1;
  const u32 top = FloatSub(kTop, FloatMul(FloatFromInt(static_cast<u32>(first)), kPitch));
  u32 settled = 1;
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kRowStep);
    u32 y = top;
    u32 delay = 0;
    for (u32 j = 0; j < 32; ++j) {
      lifted::LoopHead(c, game::kRowStep);
      w = WorkPointer();
      u32 slot = Slot(w, p, j);
      if (R8(slot) == 0) continue;
      u32 e = Element(w, p, j);
      if (p == R32(w + kPage)) {
        const u32 s = R8(e + 32);
        const float yv = FloatValue(y);
        if (FloatValue(kTop) <= yv && yv <= FloatValue(kBottom)) {
          if (s == 2) {
            CallArgs(c, game::kRowStep + 8, game::kBuildRow, {j, R32(slot + 4)});
            w = WorkPointer();
            e = Element(w, p, j);
            W8(e + 35, delay);
            delay += 2;
          } else {
            W32(e + 20, y);
          }
        } else if (s != 2) {
          W8(e + 32, 2);
        }
      } else {
        W8(e + 32, 2);
      }
      y = FloatAdd(y, kPitch);
      CallArgs(c, game::kRowStep + 16, game::kAnimate, {e});
      w = WorkPointer();
      slot = Slot(w, p, j);
      e = Element(w, p, j);
      if (p == R32(w + kPage)) {
        if (R8(e + 32) == 1 && R8(e + 33) == 0) settled = 0;
      } else if (R8(e + 32) == 2 && R8(e + 33) != 0) {
        CallArgs(c, game::kRowStep + 24, game::kRemoveRow, {slot});
      }
    }
  }
  Set(c, kV0, settled);
}

// Remove a row: frees the slot a0 and switches its window off; v0 = the element, 0 when the slot
// was not in use.
void F_00268BC8(lifted::Context& c) {
  const u32 slot = Lo(c, kA0);
  if (R8(slot) == 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 e = R32(slot + 8);
  W8(slot, 0);
  if (e != 0) W32(e + 52, 0);
  Set(c, kV0, e);
}

// Build row j = a0 of the current page for the node a1; v0 = the element.
void F_00268C48(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 j = Lo(c, kA0), node = Lo(c, kA1);
  const u32 w = WorkPointer();
  const u32 e = Element(w, R32(w + kPage), j);
  c.fpr[12] = Imm(16.0f);
  c.fpr[13] = FloatAdd(kTop, FloatMul(FloatFromInt(j), kPitch));
  c.fpr[14] = Imm(376.0f);
  c.fpr[15] = Imm(32.0f);
  c.fpr[16] = Imm(4.0f);
  CallArgs(c, game::kBuildRow + 8, game::kElementInit, {e, 2, 99, 119, 255, 134, 45, j * 5 + 15});
  W32(e + 52, 1);
  if (R8(node) == 0) {
    W8(e + 47, 1);
    W32(e + 96, 2);
    W32(e + 100, 77);
    W32(e + 104, 99);
  }
  Set(c, kV0, e);
}

// ---- descent and row listing ----

// List the chain from the node a0 into the current page in ascending row number; the word at
// 0x441648 counts the rows registered; v0 = 0, v1 = 0.
void F_00268670(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 head = Lo(c, kA0);
  const u32 block = R32(WorkPointer() + kNodeBlock);
  W32(game::kRowCount441648, 0);
  for (u32 j = 0; j < 100; ++j) {
    lifted::LoopHead(c, game::kRegisterChainNodes);
    u32 n = head;
    for (;;) {
      lifted::LoopHead(c, game::kRegisterChainNodes);
      if (R8(n + 1) == j) {
        if (j >= 32) lifted::UnknownCase(game::kRegisterChainNodes, j);
        CallArgs(c, game::kRegisterChainNodes + 8, game::kRegisterRow, {j, n});
        W32(game::kRowCount441648, R32(game::kRowCount441648) + 1);
      }
      const i32 i = RS16(n + 4);
      if (i == 0) break;
      n = block + R32(block + 4 * static_cast<u32>(i));
    }
  }
  Set(c, kV0, 0);
  Set(c, kV1, 0);
}

// Descent step: retires the page on display, flips to the other page and empties it, then lists
// the current node's children or, for a leaf, shows the leaf as row 0 and opens its value list.
void F_00268720(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 block = R32(WorkPointer() + kNodeBlock);
  for (u32 r = 0; r < 32; ++r) {
    lifted::LoopHead(c, game::kDescend);
    const u32 e = Element(WorkPointer(), R32(WorkPointer() + kPage), r);
    if (R32(e + 52) != 0) W8(e + 32, 2);
  }
  W32(WorkPointer() + kPage, R32(WorkPointer() + kPage) == 0 ? 1 : 0);
  for (u32 r = 0; r < 32; ++r) {
    lifted::LoopHead(c, game::kDescend);
    CallArgs(c, game::kDescend + 8, game::kRemoveRow, {Slot(WorkPointer(), R32(WorkPointer() + kPage), r)});
    CallArgs(c, game::kDescend + 16, game::kZeroFill, {Element(WorkPointer(), R32(WorkPointer() + kPage), r), 40});
    W8(Element(WorkPointer(), R32(WorkPointer() + kPage), r) + 32, 2);
  }
  const u32 node = R32(WorkPointer() + kCurrentNode);
  if (R8(node) == 1) {
    CallArgs(c, game::kDescend + 24, game::kRegisterRow, {0, node});
    CallArgs(c, game::kDescend + 32, game::kOpenValueBox, {R32(WorkPointer() + kCurrentNode)});
    W8(WorkPointer() + kValueListOpen, 1);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 20);
    CallArgs(c, game::kDescend + 40, game::kCloseWindows, {10, 10});
    W8(WorkPointer() + kCaptionStep, 1);
    return;
  }
  const u32 child = block + R32(block + 4 * static_cast<u32>(RS16(node + 6)));
  W32(WorkPointer() + kCurrentNode, child);
  Set(c, kA0, child);
  frame.Leave();
  lifted::TailCall(c, game::kRegisterChainNodes);
}

// Open the value list box of the leaf a0: the text element of the box and the list state.
void F_00268B30(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 leaf = Lo(c, kA0);
  const u32 w = WorkPointer();
  c.fpr[12] = Imm(36.0f);
  c.fpr[13] = Imm(92.0f);
  c.fpr[14] = Imm(564.0f);
  c.fpr[15] = Imm(304.0f);
  c.fpr[16] = Imm(1.0f);
  CallArgs(c, game::kOpenValueBox + 8, game::kTextInit, {w + kValueBox, kValueText, 20});
  W8(w + kValueBox + 38, 1);
  CallArgs(c, game::kOpenValueBox + 16, game::kListInit, {w + kValueList, leaf + 208, 1, 0, 0});
}

// Register row r = a0 of the current page for the node a1 and have its element built; v0, v1 as
// the build left them.
void F_00268BF0(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 r = Lo(c, kA0), node = Lo(c, kA1);
  const u32 w = WorkPointer();
  const u32 slot = w + kRowSlots + R32(w + kPage) * kPageSlots + (r + 1) * kSlotBytes;
  W8(slot, 1);
  W32(slot + 4, node);
  CallArgs(c, game::kRegisterRow + 8, game::kBuildRow, {r, node});
  W32(slot + 8, Lo(c, kV0));
}

// ---- the back step ----

// Back step: retires the page on display, flips to the other page and empties it, then leaves an
// open value list for the level that holds the leaf or climbs one level; lists that level and puts
// the cursor on the node it came from. v0 = 0, or -1 on the root level with no value list open.
void F_002688D8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 block = R32(WorkPointer() + kNodeBlock);
  const auto node = [block](i32 i) { return block + R32(block + 4 * static_cast<u32>(i)); };
  for (u32 r = 0; r < 32; ++r) {
    lifted::LoopHead(c, game::kBack);
    const u32 e = Element(WorkPointer(), R32(WorkPointer() + kPage), r);
    if (R32(e + 52) != 0) W8(e + 32, 2);
  }
  W32(WorkPointer() + kPage, R32(WorkPointer() + kPage) == 0 ? 1 : 0);
  for (u32 r = 0; r < 32; ++r) {
    lifted::LoopHead(c, game::kBack);
    CallArgs(c, game::kBack + 8, game::kRemoveRow, {Slot(WorkPointer(), R32(WorkPointer() + kPage), r)});
    CallArgs(c, game::kBack + 16, game::kZeroFill, {Element(WorkPointer(), R32(WorkPointer() + kPage), r), 40});
    W8(Element(WorkPointer(), R32(WorkPointer() + kPage), r) + 32, 2);
  }
  u32 row, own;
  i32 chain;
  if (R8(WorkPointer() + kValueListOpen) != 0) {
    W8(WorkPointer() + kValueBox + 32, 2);
    W32(game::kMenuWordE4, 7);
    W32(game::kSignal, 1);
    CallArgs(c, game::kBack + 24, game::kCloseWindows, {10, 10});
    W8(WorkPointer() + kCaptionStep, 1);
    const u32 n = R32(WorkPointer() + kCurrentNode);
    row = R8(n + 1);
    own = R16(n + 2);
    const i32 parent = RS16(n + 8);
    chain = parent == -1 ? 0 : RS16(node(parent) + 6);
    W8(WorkPointer() + kValueListOpen, 0);
  } else {
    const i32 parent = RS16(R32(WorkPointer() + kCurrentNode) + 8);
    if (parent == -1) {
      Set(c, kV0, 0xFFFFFFFFu);
      return;
    }
    const u32 p = node(parent);
    row = R8(p + 1);
    own = R16(p + 2);
    const i32 grandparent = RS16(p + 8);
    chain = grandparent == -1 ? 0 : RS16(node(grandparent) + 6);
  }
  CallArgs(c, game::kBack + 32, game::kRegisterChainNodes, {node(chain)});
  W16(WorkPointer() + kCursorRow, row >= 8 ? 7 : row);
  W16(WorkPointer() + kCursorIndex, row + 1);
  W32(WorkPointer() + kCurrentNode, node(static_cast<i32>(own)));
  Set(c, kV0, 0);
}

// ---- the menu key-repeat records and the input step ----

// Reset the key-repeat records: a0 = 0 both ports, 1 port 0, 2 port 1. Keeps each record's status
// byte and repeat timing, clears the rest, and clears the port's held word and stick bytes.
void F_00268D38(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 which = Lo(c, kA0);
  if (which > 2) lifted::UnknownCase(game::kInputReset, which);
  const u32 from = which == 0 ? 0 : which - 1, to = which == 0 ? 1 : which - 1;
  for (u32 p = from; p <= to; ++p) {
    lifted::LoopHead(c, game::kInputReset);
    const u32 r = game::kRepeatRecords + kRecordBytes * p;
    const u32 status = R8(r + kStatus);
    u8 timing[16];
    for (u32 i = 0; i < 16; ++i) timing[i] = static_cast<u8>(R8(r + kDelays + i));
    CallArgs(c, game::kInputReset + 8, game::kZeroFill, {r, 20});
    W8(r + kStatus, status);
    for (u32 i = 0; i < 16; ++i) W8(r + kDelays + i, timing[i]);
    CallArgs(c, game::kInputReset + 16, game::kPadBlock, {p, 0});
    W16(Lo(c, kV0) + 2, 0);
    CallArgs(c, game::kInputReset + 24, game::kPadBlock, {p, 0});
    W8(Lo(c, kV0) + 6, 0);
    CallArgs(c, game::kInputReset + 32, game::kPadBlock, {p, 0});
    W8(Lo(c, kV0) + 7, 0);
    CallArgs(c, game::kInputReset + 40, game::kPadBlock, {p, 0});
    W8(Lo(c, kV0) + 4, 0);
    CallArgs(c, game::kInputReset + 48, game::kPadBlock, {p, 0});
    W8(Lo(c, kV0) + 5, 0);
  }
}

// Nested-loop menu input step: polls the pads, counts both ports' held buttons and writes the
// repeat pulses and first-press flags of the port MenuInputPort names into the menu pad word.
void F_00268E90(lifted::Context& c) {
  Frame frame(c, 16);
  CallFrom(c, game::kInput + 8, game::kPadPoll);
  for (u32 p = 0; p < 2; ++p) {
    lifted::LoopHead(c, game::kInput);
    const u32 r = game::kRepeatRecords + kRecordBytes * p;
    CallArgs(c, game::kInput + 16, game::kPadStatus, {p, 0});
    const u32 status = Lo(c, kV0) & 0xFF;
    W8(r + kStatus, status);
    if (status == 255) {
      CallArgs(c, game::kInput + 24, game::kInputReset, {p + 1});
      continue;
    }
    CallArgs(c, game::kInput + 32, game::kPadBlock, {p, 0});
    const u32 held = R16(Lo(c, kV0) + 2);
    for (u32 b = 0; b < 16; ++b) {
      lifted::LoopHead(c, game::kInput);
      const u32 count = R8(r + b);
      W8(r + b, (held & HeldBit(b)) == 0 ? 0 : count < 30 ? count + 1 : count);
    }
    for (u32 b = 0; b < 16; ++b) {
      lifted::LoopHead(c, game::kInput);
      if (Wraps(b) && R8(r + b) == 30) W8(r + b, 20);
    }
  }
  const i32 port = RS32(game::kPortWord);
  if (port != 1 && port != 2) lifted::UnknownCase(game::kInput, static_cast<u32>(port));
  const u32 r = game::kRepeatRecords + kRecordBytes * static_cast<u32>(port - 1);
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, game::kInput);
    CallArgs(c, game::kInput + 40 + 8 * i, game::kRepeatTest,
             {R8(r + kRepeats[i].count), R8(r + kDelays + i), R8(r + kIntervals + i)});
    W64(game::kMenuPadWord, WithBit(R64(game::kMenuPadWord), kRepeats[i].bit, (Lo(c, kV0) & 1) != 0));
  }
  u64 word = R64(game::kMenuPadWord);
  for (const Repeat& f : kFaces) word = WithBit(word, f.bit, R8(r + f.count) == 1);
  W64(game::kMenuPadWord, word);
}

// Key-repeat test: a0 = hold count, a1 = first delay, a2 = interval; v0 = 1 when the button acts.
void F_00269350(lifted::Context& c) {
  const i32 count = SLo(c, kA0), delay = SLo(c, kA1), interval = SLo(c, kA2);
  u32 acts;
  if (count == 1) {
    acts = 1;
  } else if (interval == 0 || count < delay) {
    acts = 0;
  } else {
    acts = interval == -1 || count % interval == 0 ? 1 : 0;
  }
  Set(c, kV0, acts);
}

// Set the repeat timing of the entries that a0's bits 0-7 select in both records: delay a1 and
// interval a2, -1 selecting 20 and 10.
void F_00269398(lifted::Context& c) {
  const u32 mask = Lo(c, kA0);
  const i32 d = SLo(c, kA1), i = SLo(c, kA2);
  const u32 delay = d == -1 ? 20 : static_cast<u32>(d), interval = i == -1 ? 10 : static_cast<u32>(i);
  for (u32 r = game::kRepeatRecords; r <= game::kRepeatRecords + kRecordBytes; r += kRecordBytes) {
    lifted::LoopHead(c, game::kSetKeyRepeat);
    for (u32 e = 0; e < 8; ++e) {
      lifted::LoopHead(c, game::kSetKeyRepeat);
      if ((mask >> e & 1) == 0) continue;
      W8(r + kDelays + e, delay & 0xFF);
      W8(r + kIntervals + e, interval & 0xFF);
    }
  }
}

// Set MenuInputPort to a0.
void F_00269470(lifted::Context& c) { W32(game::kPortWord, Lo(c, kA0)); }

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00267B20, F_00267B20, nullptr, 1432},
    {0x002680B8, F_002680B8, nullptr, 544},
    {0x002682D8, F_002682D8, nullptr, 368},
    {0x00268448, F_00268448, nullptr, 552},
    {0x00268670, F_00268670, nullptr, 176},
    {0x00268720, F_00268720, nullptr, 440},
    {0x002688D8, F_002688D8, nullptr, 600},
    {0x00268B30, F_00268B30, nullptr, 152},
    {0x00268BC8, F_00268BC8, nullptr, 40},
    {0x00268BF0, F_00268BF0, nullptr, 88},
    {0x00268C48, F_00268C48, nullptr, 240},
    {0x00268D38, F_00268D38, nullptr, 344},
    {0x00268E90, F_00268E90, nullptr, 1216},
    {0x00269350, F_00269350, nullptr, 72},
    {0x00269398, F_00269398, nullptr, 216},
    {0x00269470, F_00269470, nullptr, 8},
};
// clang-format on
