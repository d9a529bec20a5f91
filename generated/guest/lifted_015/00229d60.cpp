// Animated submenu widgets (guest 0x229d60-0x22b617): the choice window's closing step; the
// panel group's part creator, part routine and GS state routine, its creator, item set-up,
// re-layout and per-frame step; the message window's shade creator and shade routine, its
// creator and per-frame step; the titled box's creator, attachment, opening and open steps.
//
// How these functions are written:
//  - Frames: the part creator builds its icon record at sp+0 and its label record at sp+48 of a
//    96-byte frame; the group creator keeps its local copy of the bar's default rectangle at
//    sp+16 of a 32-byte frame (16-byte aligned, as the quadword copy of the panel cell
//    constructor takes it).
//  - A part whose label word is 0 (pool 3 was full when it was made) skips every label
//    operation, and its going away ends at once, as if the label had faded out.
//  - The group creator leaves the bar's shown flag alone when it got no bar cell.
//  - Frames: the shade creator's sprite record at sp+16 of 64 bytes; the message window
//    creator's working rectangle at sp+16, frame record at sp+32, text record at sp+80 and sprite
//    record at sp+112 of 160 bytes; the titled box creator's text record at sp+16 of 48 bytes.
//  - The message window creator, finding a pool-5 cell missing (a constructor gave 0), marks
//    every cell it has taken for release (its head cell included) and returns v0 = 0; so the
//    frame cell's routine words are never written through 0. The shade creator writes the last
//    quarter's second routine word only when that quarter exists.
//  - The loops (the icons of a part, the slots of the re-layout and of the waiting step) charge
//    one unit a pass at the routine's entry.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the submenu cell arena and its constructors ----

// SubmenuCell generic fields.
constexpr u32 kRelease = 2, kShown = 3, kRoutine = 4;

// ---- the choice window ----

constexpr u32 kWinPanel = 16, kWinStrip = 20, kWinFirstWidget = 52, kWinCloseRequest = 85, kWinStatus = 86;
constexpr u32 kWidgetState = 58;
constexpr u32 kPanelPhase = 112;

// ---- the panel group ----

constexpr u32 kItemSize = 24;
// Group cell.
constexpr u32 kSlots = 16, kIds = 36, kBar = 44, kGroupClose = 48, kGroupStatus = 49;
// Part cell.
constexpr u32 kIcons = 16, kLabel = 28, kCurrent = 32, kTarget = 36, kStep = 40, kPartId = 44, kPartClose = 45,
              kPartState = 46;
// Bar cell.
constexpr u32 kBarRight = 56;
// Label text cell.
constexpr u32 kTextX = 16, kTextFade = 28, kTextDepth = 32, kTextClose = 37;
// Icon sprite cell.
constexpr u32 kIconX = 44;

constexpr u32 kF0 = 0x00000000, kF4 = 0x40800000, kF15 = 0x41700000, kF16 = 0x41800000, kF628 = 0x441D0000;

u32 Item(i32 id) { return game::kPanelItemTable + kItemSize * static_cast<u32>(id); }
i32 IconCount(i32 id) { return RS16(Item(id) + 16); }
u32 Width(i32 id) { return FloatFromInt(R32(Item(id) + 20)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The choice window's closing step: a0 = the window cell.
// ---------------------------------------------------------------------------------------------

void F_00229D60(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const u32 panel = R32(w + kWinPanel);
  const u32 widget = R32(w + kWinFirstWidget);
  {
    Frame frame(c, 16);
    CallArgs(c, game::kClosing + 8, game::kFitTitle, {w});
  }
  if (RS8(panel + kPanelPhase) != 3) return;
  if (RS8(widget + kWidgetState) != 3) return;
  W32(w + kRoutine, 0);
  W8(w + kWinStatus, 3);
  if (R8(w + kWinCloseRequest) == 0) return;
  if (const u32 p = R32(w + kWinPanel); p != 0) {
    W8(p + kRelease, 1);
    W32(w + kWinPanel, 0);
  }
  if (const u32 s = R32(w + kWinStrip); s != 0) {
    W8(s + kRelease, 1);
    W32(w + kWinStrip, 0);
  }
  W8(w + kRelease, 1);
}

// ---------------------------------------------------------------------------------------------
// The panel group.
// ---------------------------------------------------------------------------------------------

// Part creator: a0 = item id, f12 = target x, f13 = starting x0; v0 = the part cell or 0.
void F_00229E18(lifted::Context& c) {
  const i32 id = static_cast<i32>(static_cast<i8>(Lo(c, kA0)));
  const u32 x = c.fpr[12], x0 = c.fpr[13];
  Frame frame(c, 96);
  const u32 icon_record = frame.Sp(), label_record = frame.Sp() + 48;
  CallArgs(c, game::kCreatePart + 8, game::kTakeCell, {0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(p + kRoutine, game::kPartRoutine);
  W8(p + 0, 0);
  W32(p + kTarget, x);
  W32(p + kCurrent, x0);
  W8(p + kPartId, static_cast<u32>(id));
  const u32 entry = Item(id);
  const u32 left = static_cast<u32>(IntFromFloat(x0));
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kCreatePart);
    if (static_cast<i32>(j) >= IconCount(id)) {
      W32(p + kIcons + 4 * j, 0);
      continue;
    }
    const u32 row = game::kSpriteRows + 32 * static_cast<u32>(RS8(entry + 18 + j));
    for (u32 k = 0; k < 24; k += 8) W64(icon_record + k, R64(row + k));
    W32(icon_record + 24, R32(row + 24));
    W16(icon_record + 28, (left + 20 * j) * 16);
    W16(icon_record + 30, 384);
    W32(icon_record + 32, 128);
    W32(icon_record + 36, 128);
    W32(icon_record + 40, 0xF5240);
    W8(icon_record + 44, 0);
    CallArgs(c, game::kCreatePart + 16, game::kSpriteCell, {3, icon_record});
    W32(p + kIcons + 4 * j, Lo(c, kV0));
  }
  W16(label_record + 0, left + 20 * static_cast<u32>(IconCount(id)));
  W16(label_record + 2, 32);
  W32(label_record + 4, entry);
  W32(label_record + 8, 0x49DB9);
  W32(label_record + 12, 128);
  W32(label_record + 16, 0xF5240);
  W8(label_record + 20, 1);
  W8(label_record + 22, 1);
  CallArgs(c, game::kCreatePart + 24, game::kTextCell, {3, label_record});
  W32(p + kLabel, Lo(c, kV0));
  W8(p + kPartClose, 0);
  if (!FloatEqual(x, x0)) {
    W8(p + kPartState, 6);
    W32(p + kStep, FloatDiv(FloatSub(x, x0), kF15));
  } else {
    W8(p + kPartState, 1);
    W32(p + kStep, kF0);
  }
  Set(c, kV0, p);
}

namespace {

// Releases every icon whose word is non-zero and clears its word.
void ReleaseIcons(u32 p) {
  for (u32 j = 0; j < 3; ++j) {
    const u32 icon = R32(p + kIcons + 4 * j);
    if (icon == 0) continue;
    W8(icon + kRelease, 1);
    W32(p + kIcons + 4 * j, 0);
  }
}

}  // namespace

// Part routine: a0 = the part cell. Shown flag, going away, sliding.
void F_0022A088(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  const u32 label = R32(p + kLabel);
  const u32 shown = R8(p + kShown);
  if (label != 0) W8(label + kShown, shown);
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kPartRoutine);
    const u32 icon = R32(p + kIcons + 4 * j);
    if (icon == 0) break;
    W8(icon + kShown, shown);
  }
  if (R8(p + kPartClose) != 0 && RS8(p + kPartState) != 2) {
    ReleaseIcons(p);
    if (label != 0) {
      W8(label + kTextClose, 1);
      W32(label + kTextDepth, R32(label + kTextDepth) - 1);
    }
    W8(p + kPartState, 2);
  }
  i32 state = RS8(p + kPartState);
  if (state == 2) {
    const u32 text = R32(p + kLabel);
    if (text == 0 || R32(text + kTextFade) == 0) {
      ReleaseIcons(p);
      if (text != 0) W8(text + kRelease, 1);
      W32(p + kLabel, 0);
      W8(p + kRelease, 1);
    }
    return;
  }
  if (state == 1) {
    const u32 target = R32(p + kTarget), current = R32(p + kCurrent);
    if (FloatEqual(target, current)) return;
    W8(p + kPartState, 6);
    W32(p + kStep, FloatDiv(FloatSub(target, current), kF15));
    state = 6;
  }
  if (state != 6) return;
  const u32 step = R32(p + kStep), target = R32(p + kTarget);
  const u32 current = FloatAdd(R32(p + kCurrent), step);
  W32(p + kCurrent, current);
  const bool arrived = FloatBelow(step, kF0) ? !FloatBelow(target, current) : !FloatBelow(current, target);
  if (arrived) {
    W32(p + kCurrent, target);
    W8(p + kPartState, 1);
    W32(p + kStep, kF0);
  }
  const u32 t = static_cast<u32>(IntFromFloat(R32(p + kCurrent)));
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kPartRoutine);
    const u32 icon = R32(p + kIcons + 4 * j);
    if (icon == 0) break;
    W16(icon + kIconX, (t + 20 * j) * 16);
  }
  if (label != 0) {
    W16(label + kTextX, t + 20 * static_cast<u32>(IconCount(RS8(p + kPartId))));
  }
}

// GS state: bilinear texture filter, subtractive blend, colour-only alpha test.
void F_0022A2D8(lifted::Context& c) {
  {
    Frame frame(c, 16);
    CallArgs(c, game::kGsState + 8, game::kGsRegister, {0x14, 0x60});
    CallArgs(c, game::kGsState + 16, game::kGsRegister, {0x42, 0x42});
  }
  PutArgs(c, {0x47, 0x31001});
  lifted::TailCall(c, game::kGsRegister);
}

// Group creator: a0 = layout; v0 = the panel group cell or 0.
void F_0022A5A8(lifted::Context& c) {
  const i32 layout = SLo(c, kA0);
  Frame frame(c, 32);
  const u32 rect = frame.Sp() + 16;
  CallArgs(c, game::kPanelGroup + 8, game::kTakeCell, {0});
  const u32 g = Lo(c, kV0);
  StoreQuad(rect, LoadQuad(game::kBarRectangle));
  if (g == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(g + 0, 0);
  W32(g + kRoutine, game::kGroupStep);
  struct Part {
    i32 id;
    u32 x;
  };
  constexpr Part kNone{-1, 0};
  const Part layout0[5] = {kNone, {0, 0x43A20000}, {3, 0x43D20000}, kNone, {12, 0x43F20000}};  // 324, 420, 484
  const Part layout2[5] = {kNone, kNone, {0, 0x43EA0000}, {3, 0x440D0000}, kNone};              // 468, 564
  const Part layout3[5] = {kNone, kNone, kNone, kNone, kNone};
  const Part* parts = layout == 0 || layout == 1 ? layout0 : layout == 3 ? layout3 : layout2;
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, game::kPanelGroup);
    if (parts[k].id < 0) {
      W32(g + kSlots + 4 * k, 0);
      W8(g + kIds + k, 0xFF);
      continue;
    }
    Set(c, kA0, static_cast<u32>(parts[k].id));
    CallFloats(c, game::kPanelGroup + 16, game::kCreatePart, {parts[k].x, parts[k].x});
    W32(g + kSlots + 4 * k, Lo(c, kV0));
    W8(g + kIds + k, static_cast<u32>(parts[k].id));
  }
  if (layout >= 2) W32(rect, kF16);
  CallArgs(c, game::kPanelGroup + 24, game::kBoxCell, {0, 0, 0, rect, 0x57D96, 0xF4240, 0});
  const u32 bar = Lo(c, kV0);
  W32(g + kBar, bar);
  if (bar != 0) W8(bar + kShown, 0);
  const u32 wanted[4][5] = {{6, 0, 3, 0xFFFFFFFF, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 0, 3, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 0, 3, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 10, 0xFFFFFFFF, 0xFFFFFFFF}};
  if (layout >= 0 && layout <= 3) {
    const u32* ids = wanted[layout];
    CallArgs(c, game::kPanelGroup + 32, game::kItemSlots, {g, ids[0], ids[1], ids[2], ids[3], ids[4], 0});
  }
  W8(g + kGroupClose, 0);
  Set(c, kV0, g);
}

// Item set-up: a0 = the group cell, a1, a2, a3, t0, t1 = the item ids of slots 0 to 4.
void F_0022A810(lifted::Context& c) {
  const u32 g = Lo(c, kA0);
  const unsigned regs[5] = {kA1, kA2, kA3, kT0, kT1};
  for (u32 k = 0; k < 5; ++k) W8(g + kIds + k, Lo(c, regs[k]) & 0xFF);
  if (const u32 bar = R32(g + kBar); bar != 0) {
    Frame frame(c, 16);
    CallArgs(c, game::kItemSlots + 8, game::kTimedClose, {bar});
  }
  W8(g + kGroupStatus, 0);
}

// Re-layout: a0 = the group cell. The occupied slots right-aligned at 628.0.
void F_0022A8C8(lifted::Context& c) {
  const u32 g = Lo(c, kA0);
  u32 x = kF628;
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, game::kRelayout);
    const i32 id = RS8(g + kIds + k);
    if (id != -1) x = FloatSub(x, Width(id));
  }
  u32 s = kF628;
  Frame frame(c, 16);
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, game::kRelayout);
    const u32 slot = g + kSlots + 4 * k;
    const u32 p = R32(slot);
    const i32 id = RS8(g + kIds + k);
    if (p != 0 && id == -1) {
      W8(p + kPartClose, 1);
      W32(slot, 0);
    } else if (p != 0 && RS8(p + kPartId) == id) {
      W32(p + kTarget, x);
      x = FloatAdd(x, Width(id));
    } else if (p != 0) {
      Set(c, kA0, static_cast<u32>(id));
      CallFloats(c, game::kRelayout + 8, game::kCreatePart, {x, R32(p + kCurrent)});
      const u32 n = Lo(c, kV0);
      W32(slot, n);
      W8(p + kPartClose, 1);
      if (n != 0 && RS8(n + kPartId) == 11) W8(n + kShown, 0);
      x = FloatAdd(x, Width(id));
    } else if (id != -1) {
      Set(c, kA0, static_cast<u32>(id));
      CallFloats(c, game::kRelayout + 16, game::kCreatePart, {x, s});
      const u32 n = Lo(c, kV0);
      W32(slot, n);
      if (n != 0 && RS8(n + kPartId) == 11) W8(n + kShown, 0);
      x = FloatAdd(x, Width(id));
      s = FloatAdd(s, Width(id));
    }
  }
}

// Group step: a0 = the group cell. Watches the bar through the change cycle.
void F_0022AA80(lifted::Context& c) {
  const u32 g = Lo(c, kA0);
  const u32 bar = R32(g + kBar);
  Frame frame(c, 16);
  if (RS8(g + kGroupStatus) == 1) {
    if (RS8(g + kGroupClose) == 0 || bar == 0) return;
    CallArgs(c, game::kGroupStep + 8, game::kTimedClose, {bar});
    W8(g + kGroupStatus, 0);
    return;
  }
  if (bar == 0) return;
  switch (RS8(bar + kPanelPhase)) {
    case 1:
      W8(g + kGroupStatus, 1);
      break;
    case 3:
      if (RS8(g + kGroupClose) == 0) {
        CallArgs(c, game::kGroupStep + 16, game::kRelayout, {g});
        W8(bar + kPanelPhase, 7);
      } else {
        W8(g + kGroupStatus, 3);
        W32(g + kRoutine, 0);
      }
      break;
    case 7: {
      u32 p = 0;
      for (u32 k = 0; k < 5 && p == 0; ++k) {
        lifted::LoopHead(c, game::kGroupStep);
        p = R32(g + kSlots + 4 * k);
      }
      if (p == 0 || RS8(p + kPartState) != 1) break;
      W32(bar + kBarRight, FloatSub(R32(p + kTarget), kF4));
      CallArgs(c, game::kGroupStep + 24, game::kBoxAppear, {bar});
      W8(bar + kShown, 1);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// The message window: shade, creation and per-frame step.
// ---------------------------------------------------------------------------------------------

namespace {

constexpr u32 kGroupEnd = 0x00230D98;
constexpr u32 kScissorA = 0x003EFAF8, kScissorB = 0x003EFBE8;
constexpr u32 kHeaderText = 0x00426208;
// Head cell (SubmenuMessageWindow).
constexpr u32 kMwFrame = 16, kMwPanel = 20, kMwHeader = 24, kMwLines = 28, kMwChoice0 = 60, kMwChoice1 = 64,
              kMwShade = 68, kMwPulse = 72, kMwPulseStep = 76, kMwCount = 80, kMwDirection = 81, kMwTwoChoice = 82,
              kMwSelected = 83, kMwClose = 84, kMwState = 85;
// Shade cell.
constexpr u32 kShadeRect = 16, kQuarters = 20, kShadeRemove = 36;
constexpr u32 kPanelFade = 96;

constexpr u32 kF8 = 0x41000000, kF32 = 0x42000000, kF40 = 0x42200000, kF128 = 0x43000000, kF255 = 0x437F0000;

u32 Trunc(u32 f) { return static_cast<u32>(IntFromFloat(f)); }

}  // namespace

// Shade creator: a0 = the panel's current rectangle; v0 = the shade cell or 0.
void F_0022A310(lifted::Context& c) {
  const u32 rect = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 record = frame.Sp() + 16;
  CallArgs(c, game::kCreateShade + 8, game::kTakeCell, {5});
  const u32 shade = Lo(c, kV0);
  if (shade == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(shade + 0, 0);
  W32(shade + kRoutine, game::kShadeRoutine);
  W8(shade + kShadeRemove, 0);
  W32(shade + kShadeRect, rect);
  for (u32 k = 0; k < 4; ++k) {
    lifted::LoopHead(c, game::kCreateShade);
    const u32 row = game::kSpriteRows + 32 * (k + 1);
    for (u32 i = 0; i < 24; i += 8) W64(record + i, R64(row + i));
    W32(record + 24, R32(row + 24));
    W16(record + 28, k >= 2 ? 5120 : 0);
    W16(record + 30, k % 2 == 1 ? 3584 : 0);
    W32(record + 32, 64);
    W32(record + 36, 128);
    W32(record + 40, 1010005);
    W8(record + 44, 0);
    CallArgs(c, game::kCreateShade + 16, game::kSpriteCell, {5, record});
    W32(shade + kQuarters + 4 * k, Lo(c, kV0));
  }
  if (const u32 last = R32(shade + kQuarters + 12); last != 0) W32(last + 8, kGroupEnd);
  Set(c, kV0, shade);
}

// Shade routine: a0 = the shade cell. The GS state and scissor of the quarter sprites, or the
// shade's removal (v0 = 1).
void F_0022A478(lifted::Context& c) {
  const u32 shade = Lo(c, kA0);
  if (R8(shade + kShadeRemove) != 0) {
    for (u32 k = 0; k < 4; ++k) {
      lifted::LoopHead(c, game::kShadeRoutine);
      const u32 q = R32(shade + kQuarters + 4 * k);
      if (q == 0) continue;
      W8(q + kRelease, 1);
      W32(shade + kQuarters + 4 * k, 0);
    }
    W8(shade + kRelease, 1);
    Set(c, kV0, 1);
    return;
  }
  const u32 r = R32(shade + kShadeRect);
  const auto trunc = [](u32 f) { return static_cast<i64>(static_cast<i32>(IntFromFloat(f))); };
  const i64 x0 = trunc(R32(r + 0)), y0 = trunc(R32(r + 4)) >> 1;
  const i64 x1 = trunc(R32(r + 8)), y1 = trunc(R32(r + 12)) >> 1;
  const u64 scissor = static_cast<u64>(x0) | static_cast<u64>(x1) << 16 | static_cast<u64>(y0) << 32 |
                      static_cast<u64>(y1) << 48;
  Frame frame(c, 16);
  CallArgs(c, game::kShadeRoutine + 8, game::kGsRegister, {0x14, 0x60});
  CallArgs(c, game::kShadeRoutine + 16, game::kGsRegister, {0x42, 0x42});
  CallArgs(c, game::kShadeRoutine + 24, game::kGsRegister, {0x47, 0x31001});
  c.gpr[kA0] = R64(kScissorA);
  c.gpr[kA1] = scissor;
  CallFrom(c, game::kShadeRoutine + 32, game::kGsRegister);
  c.gpr[kA0] = R64(kScissorB);
  c.gpr[kA1] = scissor;
  CallFrom(c, game::kShadeRoutine + 40, game::kGsRegister);
}

// Message window creator: a0 = the rectangle, a1 = line count, a2 = the lines, a3 = selection
// (-1: no choice pair); v0 = the head cell or 0, v1 = the line count.
void F_0022ABC0(lifted::Context& c) {
  const u32 rect = Lo(c, kA0), lines = Lo(c, kA2);
  const i32 count = SLo(c, kA1);
  const u64 selection = c.gpr[kA3];
  Frame frame(c, 160);
  const u32 work = frame.Sp() + 16, frame_record = frame.Sp() + 32, text_record = frame.Sp() + 80,
            sprite_record = frame.Sp() + 112;
  CallArgs(c, game::kGroupMake + 8, game::kTakeCell, {0});
  const u32 head = Lo(c, kV0);
  if (head == 0) {
    Set(c, kV0, 0);
    return;
  }
  // Every pool-5 cell taken so far; all released again when one of them is missing.
  u32 taken[20];
  u32 n_taken = 0;
  taken[n_taken++] = head;
  const auto missing = [&](u32 cell) {
    if (cell != 0) {
      taken[n_taken++] = cell;
      return false;
    }
    for (u32 i = 0; i < n_taken; ++i) W8(taken[i] + kRelease, 1);
    Set(c, kV0, 0);
    return true;
  };
  W8(head + 0, 0);
  W32(head + kRoutine, game::kWindowStep);
  CallArgs(c, game::kGroupMake + 16, game::kCopyQuadword, {work, rect});
  const bool two = selection != ~u64{0};
  W8(head + kMwTwoChoice, two ? 1 : 0);
  W32(work + 0, FloatAdd(R32(work + 0), kF8));
  W32(work + 4, FloatAdd(R32(work + 4), kF8));
  W32(work + 8, FloatSub(R32(work + 8), kF8));
  W32(work + 12, FloatSub(R32(work + 12), R8(head + kMwTwoChoice) != 0 ? kF40 : kF8));
  CallArgs(c, game::kGroupMake + 24, game::kBoxCell, {5, 0, 5, work, 0x113455, 1010001, 0});
  const u32 panel = Lo(c, kV0);
  if (missing(panel)) return;
  W32(head + kMwPanel, panel);
  CallArgs(c, game::kGroupMake + 32, game::kBoxAppear, {panel});
  W32(frame_record + 16, 0);
  W32(frame_record + 20, 0);
  W32(frame_record + 24, 0);
  W32(frame_record + 32, 1010000);
  CallArgs(c, game::kGroupMake + 40, game::kRectCell, {5, frame_record});
  const u32 frame_cell = Lo(c, kV0);
  if (missing(frame_cell)) return;
  W32(frame_cell + 8, game::kAlpha48);
  W32(frame_cell + kRoutine, game::kAlpha44);
  W32(head + kMwFrame, frame_cell);
  const u32 left = Trunc(R32(rect + 0)), top = Trunc(R32(rect + 4)), right = Trunc(R32(rect + 8)),
            bottom = Trunc(R32(rect + 12));
  W16(text_record + 0, left + 16);
  W16(text_record + 2, top + 12);
  W32(text_record + 4, kHeaderText);
  W32(text_record + 8, 210);
  W32(text_record + 12, 0);
  W32(text_record + 16, 1010002);
  W8(text_record + 20, 1);
  W8(text_record + 22, 0);
  CallArgs(c, game::kGroupMake + 48, game::kTextCell, {5, text_record});
  const u32 header = Lo(c, kV0);
  if (missing(header)) return;
  W32(head + kMwHeader, header);
  for (u32 k = 0; k < 8; ++k) {
    lifted::LoopHead(c, game::kGroupMake);
    if (static_cast<i32>(k) >= count) {
      W32(head + kMwLines + 4 * k, 0);
      continue;
    }
    const u32 line = lines + 8 * k;
    u32 offset = R32(line + 0);
    if (offset == 0xFFFFFFFF) {
      CallArgs(c, game::kGroupMake + 56, game::kStringLength, {R32(line + 4)});
      offset = (right - left - 12 * Lo(c, kV0)) >> 1;
    }
    W16(text_record + 0, left + offset);
    W16(text_record + 2, top + 32 + 24 * k);
    W32(text_record + 4, R32(line + 4));
    W8(text_record + 20, 4);
    CallArgs(c, game::kGroupMake + 64, game::kTextCell, {5, text_record});
    const u32 text = Lo(c, kV0);
    if (missing(text)) return;
    W32(head + kMwLines + 4 * k, text);
  }
  if (R8(head + kMwTwoChoice) == 1) {
    CopyBytewise(sprite_record, game::kChoiceSetup0, 28);
    W16(sprite_record + 28, left * 16 + 768);
    W16(sprite_record + 30, bottom * 16 - 512);
    W32(sprite_record + 32, 0);
    W32(sprite_record + 36, selection == 0 ? 0xFFA090 : 0x403028);
    W32(sprite_record + 40, 1010002);
    W8(sprite_record + 44, 0);
    CallArgs(c, game::kGroupMake + 72, game::kSpriteCell, {5, sprite_record});
    const u32 choice0 = Lo(c, kV0);
    if (missing(choice0)) return;
    W32(head + kMwChoice0, choice0);
    CopyBytewise(sprite_record, game::kChoiceSetup1, 28);
    W16(sprite_record + 28, right * 16 - 2688);
    W32(sprite_record + 36, selection == 0 ? 0x304040 : 0x80B4C8);
    W32(sprite_record + 40, 1010002);
    CallArgs(c, game::kGroupMake + 80, game::kSpriteCell, {5, sprite_record});
    const u32 choice1 = Lo(c, kV0);
    if (missing(choice1)) return;
    W32(head + kMwChoice1, choice1);
  } else {
    W32(head + kMwChoice0, 0);
    W32(head + kMwChoice1, 0);
  }
  CallArgs(c, game::kGroupMake + 88, game::kCreateShade, {panel + 32});
  const u32 shade = Lo(c, kV0);
  if (missing(shade)) return;
  W32(head + kMwShade, shade);
  W32(head + kMwPulseStep, R32(game::kPulseStep440060));
  W32(head + kMwPulse, kF128);
  W8(head + kMwSelected, static_cast<u32>(selection));
  W8(head + kMwCount, static_cast<u32>(count));
  W8(head + kMwState, 0);
  W8(head + kMwDirection, 0);
  W8(head + kMwClose, 0);
  Set(c, kV0, head);
  Set(c, kV1, static_cast<u32>(count));
}

// Message window step: a0 = the head cell. Frame over panel, choices, pulse, states.
void F_0022AFF0(lifted::Context& c) {
  const u32 head = Lo(c, kA0);
  const u32 panel = R32(head + kMwPanel), frame_cell = R32(head + kMwFrame);
  W32(frame_cell + 16, Trunc(R32(panel + 32)) * 16 - 128);
  W32(frame_cell + 20, Trunc(R32(panel + 36)) * 16 - 128);
  W32(frame_cell + 24, Trunc(R32(panel + 40)) * 16 + 128);
  W32(frame_cell + 28, static_cast<u32>(RS8(head + kMwTwoChoice)) * 512 + Trunc(R32(panel + 44)) * 16 + 128);
  W32(frame_cell + 36, static_cast<u32>(RS32(panel + kPanelFade) / 2));
  if (R8(head + kMwTwoChoice) == 1) {
    const i32 selected = RS8(head + kMwSelected);
    const u32 c0 = R32(head + kMwChoice0);
    W32(c0 + 48, R32(panel + kPanelFade));
    W32(c0 + 52, selected == 0 ? 0xFFA090 : 0x403028);
    const u32 c1 = R32(head + kMwChoice1);
    W32(c1 + 48, R32(panel + kPanelFade));
    W32(c1 + 52, selected == 1 ? 0x80B4C8 : 0x304040);
  }
  const u32 pulse = R32(head + kMwPulse), step = R32(head + kMwPulseStep);
  if (R8(head + kMwDirection) != 0) {
    const u32 v = FloatSub(pulse, step);
    if (FloatBelow(kF128, v)) {
      W32(head + kMwPulse, v);
    } else {
      W32(head + kMwPulse, kF128);
      W8(head + kMwDirection, 0);
    }
  } else {
    const u32 v = FloatAdd(pulse, step);
    if (FloatBelow(v, kF255)) {
      W32(head + kMwPulse, v);
    } else {
      W32(head + kMwPulse, kF255);
      W8(head + kMwDirection, 1);
    }
  }
  switch (RS8(head + kMwState)) {
    case 0:
      if (RS8(panel + kPanelPhase) == 1) W8(head + kMwState, 1);
      return;
    case 1:
      if (R8(head + kMwClose) != 0) {
        {
          Frame frame(c, 16);
          CallArgs(c, game::kWindowStep + 8, game::kTimedClose, {panel});
        }
        W8(R32(head + kMwHeader) + kTextClose, 1);
        for (i32 k = 0; k < RS8(head + kMwCount); ++k) {
          lifted::LoopHead(c, game::kWindowStep);
          W8(R32(head + kMwLines + 4 * static_cast<u32>(k)) + kTextClose, 1);
        }
        W8(head + kMwState, 2);
      }
      if (R8(head + kMwTwoChoice) == 1) {
        const u32 cell = R32(head + kMwChoice0 + 4 * static_cast<u32>(RS8(head + kMwSelected)));
        W32(cell + 48, Trunc(R32(head + kMwPulse)));
      }
      return;
    case 2:
      if (RS8(panel + kPanelPhase) != 3) return;
      W8(head + kMwState, 3);
      W32(head + kRoutine, 0);
      if (R8(head + kMwClose) == 0) return;
      for (u32 off : {kMwPanel, kMwFrame, kMwChoice0, kMwChoice1}) {
        const u32 cell = R32(head + off);
        if (cell == 0) continue;
        W8(cell + kRelease, 1);
        W32(head + off, 0);
      }
      W8(R32(head + kMwShade) + kShadeRemove, 1);
      W32(head + kMwShade, 0);
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// The titled box.
// ---------------------------------------------------------------------------------------------

namespace {

// Head cell (SubmenuTitledBox).
constexpr u32 kTbBox = 16, kTbBar = 20, kTbText = 24, kTbX = 28, kTbY = 30, kTbClose = 32, kTbState = 33;
// Box cell.
constexpr u32 kBoxCurrent = 16, kBoxTarget = 32, kBoxFade = 64, kBoxClose = 92, kBoxPhase = 93;

}  // namespace

// Titled box creator: a0 = the target rectangle, a1 = the title vector, a2 = the title text;
// v0 = the head cell or 0.
void F_0022B2E0(lifted::Context& c) {
  const u32 target = Lo(c, kA0), title = Lo(c, kA1), text = Lo(c, kA2);
  Frame frame(c, 48);
  const u32 record = frame.Sp() + 16;
  CallArgs(c, game::kFrameGroup + 8, game::kTakeCell, {0});
  const u32 head = Lo(c, kV0);
  if (head == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(head + 0, 0);
  W32(head + kRoutine, game::kBoxOpening);
  CallArgs(c, game::kFrameGroup + 16, game::kFrameCell, {0, target, 1});
  const u32 box = Lo(c, kV0);
  W32(head + kTbBox, box);
  CallArgs(c, game::kFrameGroup + 24, game::kBoxCell, {1, 0, 2, title, 0x57D96, 0xF4340, 0});
  const u32 bar = Lo(c, kV0);
  W32(head + kTbBar, bar);
  CallArgs(c, game::kFrameGroup + 32, game::kCopyQuadword, {bar + 32, box + kBoxCurrent});
  W32(bar + kPanelFade, 0);
  const u32 top = FloatSub(R32(bar + 36), kF16);
  W32(bar + 36, top);
  W32(bar + 44, FloatAdd(top, kF32));
  W16(record + 0, Trunc(R32(title)) + 8);
  W16(record + 2, Trunc(R32(bar + 36)) + 4);
  W32(record + 4, text);
  W32(record + 8, 210);
  W32(record + 12, 0);
  W32(record + 16, 0xF5240);
  W8(record + 20, 1);
  W8(record + 22, 0);
  CallArgs(c, game::kFrameGroup + 40, game::kTextCell, {1, record});
  W32(head + kTbText, Lo(c, kV0));
  W8(head + kTbState, 0);
  W8(head + kTbClose, 0);
  Set(c, kV0, head);
}

// Attachment: a0 = the head cell. The title bar across the box's top edge, the text on it.
void F_0022B438(lifted::Context& c) {
  const u32 head = Lo(c, kA0);
  const u32 box = R32(head + kTbBox), bar = R32(head + kTbBar), text = R32(head + kTbText);
  {
    Frame frame(c, 16);
    CallArgs(c, game::kAttach22B438 + 8, game::kCopyQuadword, {bar + 32, box + kBoxCurrent});
  }
  const u32 t = FloatSub(R32(bar + 36), kF16);
  W32(bar + 36, t);
  W32(bar + 44, FloatAdd(t, kF32));
  W16(text + 18, Trunc(FloatAdd(t, kF4)));
  W32(bar + kPanelFade, Trunc(R32(box + kBoxFade)));
}

// Opening step: a0 = the head cell.
void F_0022B4D8(lifted::Context& c) {
  const u32 head = Lo(c, kA0);
  if (RS8(head + kTbState) != 0) return;
  {
    Frame frame(c, 16);
    CallArgs(c, game::kBoxOpening + 8, game::kAttach22B438, {head});
  }
  if (RS8(R32(head + kTbBox) + kBoxPhase) != 1) return;
  const u32 bar = R32(head + kTbBar);
  W8(head + kTbState, 1);
  W32(head + kRoutine, game::kBoxOpen);
  W16(head + kTbY, Trunc(R32(bar + 36)));
  W16(head + kTbX, Trunc(R32(bar + 32)));
}

// Open step: a0 = the head cell. The box placed from the position halfwords.
void F_0022B578(lifted::Context& c) {
  const u32 head = Lo(c, kA0);
  const u32 box = R32(head + kTbBox);
  if (R8(head + kTbClose) != 0) {
    W8(box + kBoxClose, 1);
    W8(head + kTbState, 2);
    W8(R32(head + kTbText) + kTextClose, 1);
    W32(head + kRoutine, game::kBoxClosing);
  }
  const u32 left = FloatFromInt(static_cast<u32>(RS16(head + kTbX)));
  const u32 top = FloatAdd(FloatFromInt(static_cast<u32>(RS16(head + kTbY))), kF16);
  W32(box + kBoxCurrent + 0, left);
  W32(box + kBoxCurrent + 4, top);
  W32(box + kBoxCurrent + 8, FloatSub(FloatAdd(left, R32(box + kBoxTarget + 8)), R32(box + kBoxTarget + 0)));
  W32(box + kBoxCurrent + 12, FloatSub(FloatAdd(top, R32(box + kBoxTarget + 12)), R32(box + kBoxTarget + 4)));
  Frame frame(c, 16);
  CallArgs(c, game::kBoxOpen + 8, game::kAttach22B438, {head});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00229D60, F_00229D60, nullptr, 184},
    {0x00229E18, F_00229E18, nullptr, 624},
    {0x0022A088, F_0022A088, nullptr, 592},
    {0x0022A2D8, F_0022A2D8, nullptr, 56},
    {0x0022A310, F_0022A310, nullptr, 360},
    {0x0022A478, F_0022A478, nullptr, 304},
    {0x0022A5A8, F_0022A5A8, nullptr, 616},
    {0x0022A810, F_0022A810, nullptr, 184},
    {0x0022A8C8, F_0022A8C8, nullptr, 440},
    {0x0022AA80, F_0022AA80, nullptr, 320},
    {0x0022ABC0, F_0022ABC0, nullptr, 1072},
    {0x0022AFF0, F_0022AFF0, nullptr, 752},
    {0x0022B2E0, F_0022B2E0, nullptr, 344},
    {0x0022B438, F_0022B438, nullptr, 160},
    {0x0022B4D8, F_0022B4D8, nullptr, 160},
    {0x0022B578, F_0022B578, nullptr, 160},
};
// clang-format on
