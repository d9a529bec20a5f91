// Animated submenu widgets (guest 0x229d60-0x22b617): the choice window's closing step; the
// panel group's part creator, part routine and GS state routine, its creator, item set-up,
// re-layout and per-frame step.
//
// How these functions are written:
//  - Frames: the part creator builds its icon record at sp+0 and its label record at sp+48 of a
//    96-byte frame; the group creator keeps its local copy of the bar's default rectangle at
//    sp+16 of a 32-byte frame (16-byte aligned, as the quadword copy of the panel cell
//    constructor takes it).
//  - A part whose label word is 0 (pool 3 was full when it was made) skips every label
//    operation, and its going away ends at once, as if the label had faded out.
//  - The group creator leaves the bar's shown flag alone when it got no bar cell.
//  - The loops (the icons of a part, the slots of the re-layout and of the waiting step) charge
//    one unit a pass at the routine's entry.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the submenu cell arena and its constructors ----

constexpr u32 kTakeCell = 0x00230CB0, kSpriteCell = 0x00230DF8, kTextCell = 0x00230F20, kPanelCell = 0x00231150;
constexpr u32 kPanelOpen = 0x00231250, kPanelClose = 0x002312F0, kGsRegister = 0x00232440;
constexpr u32 kFitTitle = 0x00229A88;

// SubmenuCell generic fields.
constexpr u32 kRelease = 2, kShown = 3, kRoutine = 4;

// ---- the choice window ----

constexpr u32 kWinPanel = 16, kWinStrip = 20, kWinFirstWidget = 52, kWinCloseRequest = 85, kWinStatus = 86;
constexpr u32 kWidgetState = 58;
constexpr u32 kPanelPhase = 112;

// ---- the panel group ----

constexpr u32 kItemTable = 0x00425FA8, kItemSize = 24, kSetupRows = 0x00426328, kBarRectangle = 0x00436530;
constexpr u32 kGroupStep = 0x0022AA80, kPartRoutine = 0x0022A088, kCreatePart = 0x00229E18,
              kItemSetup = 0x0022A810, kRelayout = 0x0022A8C8;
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

bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }
bool Same(u32 a, u32 b) { return FloatValue(a) == FloatValue(b); }

u32 Item(i32 id) { return kItemTable + kItemSize * static_cast<u32>(id); }
i32 IconCount(i32 id) { return RS16(Item(id) + 16); }
u32 Width(i32 id) { return FloatFromInt(R32(Item(id) + 20)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The choice window's closing step: a0 = the window cell.
// ---------------------------------------------------------------------------------------------

void F_00229D60(lifted::Context& c) {
  constexpr u32 kEntry = 0x00229D60;
  const u32 w = Lo(c, kA0);
  const u32 panel = R32(w + kWinPanel);
  const u32 widget = R32(w + kWinFirstWidget);
  {
    Frame frame(c, 16);
    CallArgs(c, kEntry + 8, kFitTitle, {w});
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
  constexpr u32 kEntry = 0x00229E18;
  const i32 id = static_cast<i32>(static_cast<i8>(Lo(c, kA0)));
  const u32 x = c.fpr[12], x0 = c.fpr[13];
  Frame frame(c, 96);
  const u32 icon_record = frame.Sp(), label_record = frame.Sp() + 48;
  CallArgs(c, kEntry + 8, kTakeCell, {0});
  const u32 p = Lo(c, kV0);
  if (p == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(p + kRoutine, kPartRoutine);
  W8(p + 0, 0);
  W32(p + kTarget, x);
  W32(p + kCurrent, x0);
  W8(p + kPartId, static_cast<u32>(id));
  const u32 entry = Item(id);
  const u32 left = static_cast<u32>(IntFromFloat(x0));
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, kEntry);
    if (static_cast<i32>(j) >= IconCount(id)) {
      W32(p + kIcons + 4 * j, 0);
      continue;
    }
    const u32 row = kSetupRows + 32 * static_cast<u32>(RS8(entry + 18 + j));
    for (u32 k = 0; k < 24; k += 8) W64(icon_record + k, R64(row + k));
    W32(icon_record + 24, R32(row + 24));
    W16(icon_record + 28, (left + 20 * j) * 16);
    W16(icon_record + 30, 384);
    W32(icon_record + 32, 128);
    W32(icon_record + 36, 128);
    W32(icon_record + 40, 0xF5240);
    W8(icon_record + 44, 0);
    CallArgs(c, kEntry + 16, kSpriteCell, {3, icon_record});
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
  CallArgs(c, kEntry + 24, kTextCell, {3, label_record});
  W32(p + kLabel, Lo(c, kV0));
  W8(p + kPartClose, 0);
  if (!Same(x, x0)) {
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
  constexpr u32 kEntry = 0x0022A088;
  const u32 p = Lo(c, kA0);
  const u32 label = R32(p + kLabel);
  const u32 shown = R8(p + kShown);
  if (label != 0) W8(label + kShown, shown);
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, kEntry);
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
    if (Same(target, current)) return;
    W8(p + kPartState, 6);
    W32(p + kStep, FloatDiv(FloatSub(target, current), kF15));
    state = 6;
  }
  if (state != 6) return;
  const u32 step = R32(p + kStep), target = R32(p + kTarget);
  const u32 current = FloatAdd(R32(p + kCurrent), step);
  W32(p + kCurrent, current);
  const bool arrived = Less(step, kF0) ? !Less(target, current) : !Less(current, target);
  if (arrived) {
    W32(p + kCurrent, target);
    W8(p + kPartState, 1);
    W32(p + kStep, kF0);
  }
  const u32 t = static_cast<u32>(IntFromFloat(R32(p + kCurrent)));
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, kEntry);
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
  constexpr u32 kEntry = 0x0022A2D8;
  {
    Frame frame(c, 16);
    CallArgs(c, kEntry + 8, kGsRegister, {0x14, 0x60});
    CallArgs(c, kEntry + 16, kGsRegister, {0x42, 0x42});
  }
  PutArgs(c, {0x47, 0x31001});
  lifted::TailCall(c, kGsRegister);
}

// Group creator: a0 = layout; v0 = the panel group cell or 0.
void F_0022A5A8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0022A5A8;
  const i32 layout = SLo(c, kA0);
  Frame frame(c, 32);
  const u32 rect = frame.Sp() + 16;
  CallArgs(c, kEntry + 8, kTakeCell, {0});
  const u32 g = Lo(c, kV0);
  StoreQuad(rect, LoadQuad(kBarRectangle));
  if (g == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(g + 0, 0);
  W32(g + kRoutine, kGroupStep);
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
    lifted::LoopHead(c, kEntry);
    if (parts[k].id < 0) {
      W32(g + kSlots + 4 * k, 0);
      W8(g + kIds + k, 0xFF);
      continue;
    }
    Set(c, kA0, static_cast<u32>(parts[k].id));
    CallFloats(c, kEntry + 16, kCreatePart, {parts[k].x, parts[k].x});
    W32(g + kSlots + 4 * k, Lo(c, kV0));
    W8(g + kIds + k, static_cast<u32>(parts[k].id));
  }
  if (layout >= 2) W32(rect, kF16);
  CallArgs(c, kEntry + 24, kPanelCell, {0, 0, 0, rect, 0x57D96, 0xF4240, 0});
  const u32 bar = Lo(c, kV0);
  W32(g + kBar, bar);
  if (bar != 0) W8(bar + kShown, 0);
  const u32 wanted[4][5] = {{6, 0, 3, 0xFFFFFFFF, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 0, 3, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 0, 3, 0xFFFFFFFF},
                            {0xFFFFFFFF, 0xFFFFFFFF, 10, 0xFFFFFFFF, 0xFFFFFFFF}};
  if (layout >= 0 && layout <= 3) {
    const u32* ids = wanted[layout];
    CallArgs(c, kEntry + 32, kItemSetup, {g, ids[0], ids[1], ids[2], ids[3], ids[4], 0});
  }
  W8(g + kGroupClose, 0);
  Set(c, kV0, g);
}

// Item set-up: a0 = the group cell, a1, a2, a3, t0, t1 = the item ids of slots 0 to 4.
void F_0022A810(lifted::Context& c) {
  constexpr u32 kEntry = 0x0022A810;
  const u32 g = Lo(c, kA0);
  const unsigned regs[5] = {kA1, kA2, kA3, kT0, kT1};
  for (u32 k = 0; k < 5; ++k) W8(g + kIds + k, Lo(c, regs[k]) & 0xFF);
  if (const u32 bar = R32(g + kBar); bar != 0) {
    Frame frame(c, 16);
    CallArgs(c, kEntry + 8, kPanelClose, {bar});
  }
  W8(g + kGroupStatus, 0);
}

// Re-layout: a0 = the group cell. The occupied slots right-aligned at 628.0.
void F_0022A8C8(lifted::Context& c) {
  constexpr u32 kEntry = 0x0022A8C8;
  const u32 g = Lo(c, kA0);
  u32 x = kF628;
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, kEntry);
    const i32 id = RS8(g + kIds + k);
    if (id != -1) x = FloatSub(x, Width(id));
  }
  u32 s = kF628;
  Frame frame(c, 16);
  for (u32 k = 0; k < 5; ++k) {
    lifted::LoopHead(c, kEntry);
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
      CallFloats(c, kEntry + 8, kCreatePart, {x, R32(p + kCurrent)});
      const u32 n = Lo(c, kV0);
      W32(slot, n);
      W8(p + kPartClose, 1);
      if (n != 0 && RS8(n + kPartId) == 11) W8(n + kShown, 0);
      x = FloatAdd(x, Width(id));
    } else if (id != -1) {
      Set(c, kA0, static_cast<u32>(id));
      CallFloats(c, kEntry + 16, kCreatePart, {x, s});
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
  constexpr u32 kEntry = 0x0022AA80;
  const u32 g = Lo(c, kA0);
  const u32 bar = R32(g + kBar);
  Frame frame(c, 16);
  if (RS8(g + kGroupStatus) == 1) {
    if (RS8(g + kGroupClose) == 0 || bar == 0) return;
    CallArgs(c, kEntry + 8, kPanelClose, {bar});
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
        CallArgs(c, kEntry + 16, kRelayout, {g});
        W8(bar + kPanelPhase, 7);
      } else {
        W8(g + kGroupStatus, 3);
        W32(g + kRoutine, 0);
      }
      break;
    case 7: {
      u32 p = 0;
      for (u32 k = 0; k < 5 && p == 0; ++k) {
        lifted::LoopHead(c, kEntry);
        p = R32(g + kSlots + 4 * k);
      }
      if (p == 0 || RS8(p + kPartState) != 1) break;
      W32(bar + kBarRight, FloatSub(R32(p + kTarget), kF4));
      CallArgs(c, kEntry + 24, kPanelOpen, {bar});
      W8(bar + kShown, 1);
      break;
    }
    default:
      break;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00229D60, F_00229D60, nullptr, 184},
    {0x00229E18, F_00229E18, nullptr, 624},
    {0x0022A088, F_0022A088, nullptr, 592},
    {0x0022A2D8, F_0022A2D8, nullptr, 56},
    {0x0022A5A8, F_0022A5A8, nullptr, 616},
    {0x0022A810, F_0022A810, nullptr, 184},
    {0x0022A8C8, F_0022A8C8, nullptr, 440},
    {0x0022AA80, F_0022AA80, nullptr, 320},
};
