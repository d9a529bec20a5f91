// The hub cursor object's draw, close and item-state routines, the hub return sequence, the
// entry screen of the menu mode and the set-up of the machine screen, variant 1 (guest
// 0x200818-0x203247): the cursor's trail and item highlights and its removal, the return task
// with its controller's two passes; the entry screen's set-up with the defaults of its widget
// layout records, its per-frame update (the widget build-up through the step table at 0x4359f0,
// the row input, the row values, the option bars and the hand-over) and its pass-B free; and the
// machine screen's set-up with its state block, its layout records and its routines.
//
// How these functions are written:
//  - The set-up keeps a 208-byte frame and the machine screen's set-up a 112-byte one, the update
//    a 128-byte one; the argument the set-up keeps until it writes the cursor word lives in a host
//    local.
//  - A screen slot index outside 0..9 (the slot allocator's -1 when all ten are taken) addresses
//    neither routine array: the set-ups store the index in their state block all the same and
//    write no routine word, and the tear-downs clear none.
//  - The machine screen's set-up moves no count byte when both item searches of an empty entry
//    answer -1: the entry's item word keeps the -1 the second search gave.
//  - The update is in the per-instruction form. Its entry, the eight step bodies of the table
//    (0x202020, 0x202050, 0x202070, 0x202084, 0x202144, 0x202194, 0x2021c0, 0x2021ec), the point
//    after them (0x202228) and the second half (0x20254c) cut it into stretches. The entry's
//    stretch is charged at the entry, each further build-up pass one unit at the entry, a step
//    body on its arrival through the table (from the instruction the table word names); the
//    stretch from 0x202228, which holds the build-up loop's tail, the opening of input, the pad
//    tests and the confirm actions, is charged once when the build-up loop ends, and the second
//    half once when the call goes on into it. A table word at 0x202228 or inside its stretch is a
//    slot without a step; one inside the entry's stretch runs the update over again from its
//    first instruction on the frame already open; one inside the second half runs the row
//    handling and the common part and returns; one outside the routine is a jump there with the
//    frame given back.

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kNone = 0xFFFFFFFF;

// The entry screen.
constexpr u32 kEntryState = 0x00441584;

u32 Entry() { return R32(kEntryState); }

// A WindowLayoutRecord at record with cap widths 16.0 and 16.0, factor 50.0, alpha 128.0 and
// picture index 1.
void PutWindow(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 open, u32 red, u32 green, u32 blue,
               u32 top_texel, u32 bottom_texel, u32 highlight, u32 follow, u32 slot, u32 word, u32 style,
               u32 kept) {
  W32(record + 0x00, left);
  W32(record + 0x04, top);
  W32(record + 0x08, right);
  W32(record + 0x0C, bottom);
  W32(record + 0x10, Imm(16.0f));
  W32(record + 0x14, Imm(16.0f));
  W32(record + 0x18, open);
  W32(record + 0x1C, Imm(50.0f));
  W32(record + 0x20, red);
  W32(record + 0x24, green);
  W32(record + 0x28, blue);
  W32(record + 0x2C, Imm(128.0f));
  W32(record + 0x30, top_texel);
  W32(record + 0x34, bottom_texel);
  W32(record + 0x38, highlight);
  W32(record + 0x3C, follow);
  W32(record + 0x40, slot);
  W32(record + 0x44, 1);
  W32(record + 0x48, word);
  W8(record + 0x4C, style);
  W8(record + 0x4D, kept);
}

// A BoxLayoutRecord in colour 210.0 with its position, fade length, slot, text and parameter byte.
void PutBox(u32 record, u32 x, u32 y, u32 fade, u32 slot, u32 text, u32 parameter) {
  W8(record + 0x26, parameter);
  W32(record + 0x14, y);
  W32(record + 0x20, text);
  W32(record + 0x10, x);
  W32(record + 0x1C, slot);
  W32(record + 0x18, fade);
  W32(record + 0x00, Imm(210.0f));
  W32(record + 0x04, Imm(210.0f));
  W32(record + 0x08, Imm(210.0f));
}

// A BarLayoutRecord with no extra steps but the one before position extra (-1: none).
void PutBar(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 step, u32 count, u32 extra, u32 slot,
            u32 word, u32 down) {
  W8(record + 0x30, word);
  W32(record + 0x20, count);
  W32(record + 0x28, kNone);
  W32(record + 0x24, extra);
  W32(record + 0x00, left);
  W32(record + 0x04, top);
  W32(record + 0x08, right);
  W32(record + 0x0C, bottom);
  W32(record + 0x10, step);
  W8(record + 0x31, down);
  W32(record + 0x2C, slot);
}

// An ImageLayoutRecord (or the indicator's part of one): the blend word's low byte replaced by
// selectors and its FIX byte cleared after the doubleword went back.
void PutSprite(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 green, u32 blue, u32 selectors, u32 u0,
               u32 v0, u32 u1, u32 v1, u32 picture, u32 slot) {
  W32(record + 0x00, left);
  W32(record + 0x04, top);
  W32(record + 0x10, right);
  W32(record + 0x14, bottom);
  W32(record + 0x20, Imm(255.0f));
  W32(record + 0x24, green);
  W32(record + 0x28, blue);
  W64(record + 0x30, (R64(record + 0x30) & ~u64{0xFF}) | selectors);
  W8(record + 0x34, 0);
  W32(record + 0x38, u0);
  W32(record + 0x3C, v0);
  W32(record + 0x40, u1);
  W32(record + 0x44, v1);
  W32(record + 0x48, picture);
  W32(record + 0x4C, slot);
  W8(record + 0x50, 1);
}

// The top bar, the six item windows and the two bottom panels.
void PutItemWindows(Context& c) {
  const u32 blue_a = Imm(5.0f), blue_b = Imm(125.0f), blue_c = Imm(150.0f);
  const u32 grey_a = Imm(2.0f), grey_b = Imm(99.0f), grey_c = Imm(119.0f);
  const u32 zero = Imm(0.0f), one = Imm(1.0f), open = Imm(5.0f);
  PutWindow(Entry() + 0x000, Imm(168.0f), Imm(24.0f), Imm(528.0f), Imm(40.0f), open, blue_a, blue_b, blue_c, zero, zero,
            kNone, kNone, 15, kNone, 0, 0xFF);
  u32 x = Imm(65.0f), y = Imm(52.0f);
  const u32 floor = R32(Entry() + 0x30);
  for (u32 k = 0; k < 6; ++k) {
    lifted::LoopHead(c, game::kEntryInit1);
    if (k == 2) y = FloatAdd(y, Imm(36.0f));
    const u32 v = FloatBelow(x, floor) ? zero : x;
    PutWindow(Entry() + 0x050 + 0x50 * k, Imm(16.0f), y, Imm(196.0f), FloatAdd(y, Imm(24.0f)), open, blue_a, blue_b,
              blue_c, zero, zero, k, IntFromFloat(v), 16 + k, 0, 1, 0xFF);
    y = FloatAdd(y, Imm(36.0f));
    x = FloatSub(v, Imm(5.0f));
  }
  const u32 left = Imm(16.0f), right = Imm(312.0f), left2 = Imm(328.0f), right2 = Imm(624.0f);
  PutWindow(Entry() + 0x230, left, Imm(344.0f), right, Imm(360.0f), open, blue_a, blue_b, blue_c, zero, zero, kNone,
            kNone, 22, kNone, 2, 0xFF);
  PutWindow(Entry() + 0x280, left, Imm(360.0f), right, Imm(400.0f), open, grey_a, grey_b, grey_c, one, zero, kNone,
            kNone, 23, kNone, 2, 0xFF);
  PutWindow(Entry() + 0x2D0, left, Imm(408.0f), right, Imm(424.0f), open, blue_a, blue_b, blue_c, zero, zero, kNone,
            kNone, 24, kNone, 0, 0xFF);
  PutWindow(Entry() + 0x320, left2, Imm(344.0f), right2, Imm(360.0f), open, blue_a, blue_b, blue_c, zero, zero, kNone,
            kNone, 25, kNone, 2, 0xFF);
  PutWindow(Entry() + 0x370, left2, Imm(360.0f), right2, Imm(400.0f), open, grey_a, grey_b, grey_c, one, Imm(-1.0f),
            kNone, kNone, 26, kNone, 2, 0xFF);
  PutWindow(Entry() + 0x3C0, left2, Imm(400.0f), right2, Imm(424.0f), open, blue_a, blue_b, blue_c, one, zero, kNone,
            kNone, 27, kNone, 2, 0xFF);
}

// The bordered panel, the two window rows, the images and the direction indicators.
void PutPanelRows(Context& c) {
  const u32 grey_a = Imm(2.0f), grey_b = Imm(99.0f), grey_c = Imm(119.0f), open = Imm(5.0f), zero = Imm(0.0f);
  PutWindow(Entry() + 0x410, Imm(228.0f), Imm(52.0f), Imm(476.0f), Imm(184.0f), open, grey_a, grey_b, grey_c, Imm(1.0f),
            Imm(-1.0f), kNone, kNone, 28, kNone, 2, 0xFF);
  u32 x = Imm(228.0f), n = Imm(65.0f);
  for (u32 i = 0; i < 3; ++i) {
    lifted::LoopHead(c, 0x00201398);
    const u32 right = FloatAdd(x, Imm(80.0f)), follow = IntFromFloat(n);
    PutWindow(Entry() + 0x460 + 0x50 * i, x, Imm(196.0f), right, Imm(220.0f), open, grey_a, grey_b, grey_c, zero, zero,
              i, follow, 29 + i, 1, 1, 0xFF);
    PutWindow(Entry() + 0x550 + 0x50 * i, x, Imm(232.0f), right, Imm(256.0f), open, grey_a, grey_b, grey_c, zero, zero,
              i, follow, 32 + i, 2, 1, 0xFF);
    x = FloatAdd(x, Imm(84.0f));
    n = FloatSub(n, Imm(5.0f));
  }
  const u32 top = Imm(164.0f), bottom = Imm(180.0f), amber_g = Imm(134.0f), amber_b = Imm(45.0f);
  PutSprite(Entry() + 0xC60, Imm(204.0f), top, Imm(220.0f), bottom, amber_g, amber_b, 0x44, 32, 144, 48, 160, 1, 80);
  PutSprite(Entry() + 0xCC0, Imm(484.0f), top, Imm(500.0f), bottom, amber_g, amber_b, 0x44, 48, 144, 64, 160, 1, 81);
  const u32 itop = Imm(160.0f), ibottom = Imm(184.0f), pale_g = Imm(160.0f), pale_b = Imm(128.0f);
  PutSprite(Entry() + 0xD20, Imm(200.0f), itop, Imm(224.0f), ibottom, pale_g, pale_b, 0x48, 48, 176, 72, 200, 3, 415);
  W8(Entry() + 0xD20 + 0x51, 3);
  PutSprite(Entry() + 0xD80, Imm(480.0f), itop, Imm(504.0f), ibottom, pale_g, pale_b, 0x48, 72, 176, 96, 200, 3, 416);
  W8(Entry() + 0xD80 + 0x51, 2);
}

// An AltWindowLayoutRecord.
void PutAltWindow(u32 record, u32 left, u32 top, u32 right, u32 bottom, u32 u0, u32 v0, u32 u1, u32 v1, u32 red,
                  u32 green, u32 blue, u32 slot, u32 picture) {
  W32(record + 0x00, left);
  W32(record + 0x04, top);
  W32(record + 0x08, right);
  W32(record + 0x0C, bottom);
  W32(record + 0x10, Imm(16.0f));
  W32(record + 0x14, Imm(16.0f));
  W32(record + 0x18, u0);
  W32(record + 0x1C, v0);
  W32(record + 0x20, u1);
  W32(record + 0x24, v1);
  W32(record + 0x28, Imm(5.0f));
  W32(record + 0x2C, Imm(50.0f));
  W32(record + 0x30, red);
  W32(record + 0x34, green);
  W32(record + 0x38, blue);
  W32(record + 0x3C, Imm(128.0f));
  W32(record + 0x40, 0);
  W32(record + 0x44, 0);
  W32(record + 0x48, slot);
  W32(record + 0x4C, picture);
}

// The alternative windows, the bar, the sixteen name boxes and the pad selector's fixed fields.
void PutBoxesAndBar(Context& c, u32 r4) {
  if (R32(Entry() + 0xDEC) == 0) {
    PutAltWindow(Entry() + 0x640, Imm(16.0f), Imm(24.0f), Imm(164.0f), Imm(40.0f), Imm(96.0f), Imm(168.0f), Imm(244.0f),
                 Imm(184.0f), Imm(5.0f), Imm(125.0f), Imm(150.0f), 4, 1);
  }
  PutAltWindow(Entry() + 0x690, Imm(240.0f), Imm(56.0f), Imm(464.0f), Imm(160.0f), Imm(0.0f), Imm(0.0f), Imm(224.0f),
               Imm(104.0f), Imm(128.0f), Imm(128.0f), Imm(128.0f), 66, 7);
  PutBar(Entry() + 0xA40, Imm(12.0f), Imm(48.0f), Imm(200.0f), Imm(80.0f), Imm(36.0f), 7, 2, 410, 0, 1);
  const u32 fade = Imm(10.0f);
  u32 y = Imm(57.0f);
  for (u32 k = 0; k < 6; ++k) {
    lifted::LoopHead(c, game::kEntryInit1);
    if (k == 2) y = FloatAdd(y, Imm(36.0f));
    PutBox(Entry() + 0x6E0 + 0x30 * k, Imm(24.0f), y, fade, 40 + k, NameText(r4 + k), 1);
    y = FloatAdd(y, Imm(36.0f));
  }
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kEntryInit1);
    const u32 x = k == 0 ? Imm(232.0f) : k == 1 ? Imm(316.0f) : Imm(412.0f);
    PutBox(Entry() + 0x800 + 0x30 * k, x, Imm(201.0f), fade, 47 + k, NameText(r4 + 6 + k), 1);
  }
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kEntryInit1);
    const u32 x = k == 0 ? Imm(246.0f) : k == 1 ? Imm(330.0f) : Imm(400.0f);
    PutBox(Entry() + 0x890 + 0x30 * k, x, Imm(237.0f), fade, 50 + k, NameText(r4 + 9 + k), 1);
  }
  PutBox(Entry() + 0x920, Imm(24.0f), Imm(348.0f), fade, 53, NameText(r4 + 12), 0);
  PutBox(Entry() + 0x950, Imm(336.0f), Imm(348.0f), fade, 54, NameText(r4 + 13), 0);
  PutBox(Entry() + 0x980, Imm(360.0f), Imm(410.0f), fade, 55, NameText(r4 + 14), 0);
  PutBox(Entry() + 0x9B0, Imm(508.0f), Imm(410.0f), fade, 56, NameText(r4 + 15), 0);
  const u32 selector = Entry() + 0xB00;
  W32(selector + 0x00, Imm(210.0f));
  W32(selector + 0x04, Imm(210.0f));
  W32(selector + 0x08, Imm(210.0f));
  W32(selector + 0x10, Imm(240.0f));
  W32(selector + 0x14, Imm(165.0f));
  W32(selector + 0x18, Imm(5.0f));
  W32(selector + 0x1C, 14);
  W32(selector + 0x20, 57);
  W8(selector + 0x74, 1);
  W8(selector + 0x75, 0xFF);
  W8(selector + 0x76, 2);
  W8(selector + 0x77, 3);
}

// The two text and the two value box records from the part data record p and the menu data.
void PutTextsAndValues() {
  const u32 p = R32(game::kPlayerIndex);
  const u32 part = 0x003B8C80 + 656 * p;
  const u32 data = R32(game::kDataWord);
  const u32 banner = data + 0xA3AA + 48 * static_cast<u32>(RS8(data + 0xA43A));
  for (u32 record : {0xB80u, 0xBC0u}) {
    for (u32 f = 0; f < 3; ++f) W32(Entry() + record + 4 * f, Imm(128.0f));
    W32(Entry() + record + 0x1C, 10);
    W32(Entry() + record + 0x24, Imm(368.0f));
  }
  W32(Entry() + 0xB98, 70);
  W32(Entry() + 0xBA0, Imm(20.0f));
  W32(Entry() + 0xBA8, banner);
  W32(Entry() + 0xBD8, 71);
  W32(Entry() + 0xBE0, Imm(332.0f));
  W32(Entry() + 0xBE8, part + 0x30);
  for (u32 record : {0xC00u, 0xC30u}) {
    for (u32 f = 0; f < 3; ++f) W32(Entry() + record + 4 * f, Imm(210.0f));
    W32(Entry() + record + 0x14, R32(0x0043FF50));
    W32(Entry() + record + 0x1C, 10);
    W32(Entry() + record + 0x24, 1);
  }
  W32(Entry() + 0xC10, R32(0x0043FF54));
  W32(Entry() + 0xC18, 75);
  W32(Entry() + 0xC20, static_cast<u32>(RS16(part + 0x64)));
  W32(Entry() + 0xC40, R32(0x0043FF58));
  W32(Entry() + 0xC48, 76);
  W32(Entry() + 0xC50, static_cast<u32>(RS16(part + 0x62) - RS16(part + 0x64)));
}

// The screen slot's two routine words, where the slot index names one of the ten.
void PutScreenRoutines(u32 slot, u32 pass_a, u32 pass_b) {
  if (slot >= 10) return;
  W32(game::kMenuScreenPassA + 4 * slot, pass_a);
  W32(game::kMenuScreenPassB + 4 * slot, pass_b);
}

}  // namespace

// ---- the hub cursor object ----

namespace {

u32 Cursor() { return R32(game::kHubCursor); }

// A sprite block's blend setting: the low byte of its ALPHA word replaced, its FIX byte cleared.
void Blend(u32 block, u32 selectors) {
  W64(block + 0x40, (R64(block + 0x40) & ~u64{0xFF}) | selectors);
  W8(block + 0x44, 0);
}

constexpr u32 kAdditive = 0x48, kSubtractive = 0x42;

void DrawSprite(Context& c, u32 site, u32 block) { CallArgs(c, site, game::kSprite, {3, block, 1}); }

}  // namespace

// The hub cursor object's draw handler: the revealed trail sprites while the hub phase word is
// non-zero, then each shown item's highlight.
void F_00200818(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kHighlightDraw + 8, game::kOpenSection, {0x47, 0x30000, 5, 1});
  if (R32(game::kOutro) != 0) {
    for (u32 n = 50; n-- > 0;) {
      lifted::LoopHead(c, game::kHighlightDraw);
      const u32 state = Cursor();
      const u32 threshold = IntFromFloat(R32(state + 0x1654 + 4 * n));
      if (R32(state + 0x1514) < threshold) continue;
      const u32 block = state + 0x10 + 0x60 * (n + 6);
      Blend(block, kAdditive);
      DrawSprite(c, game::kHighlightDraw + 16, block);
    }
  }
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, game::kHighlightDraw);
    if (R32(Cursor() + 0x1530 + 4 * j) == 0) continue;
    if (R32(game::kOutro) == 0) {
      Blend(Cursor() + 0x10 + 0x60 * j, kSubtractive);
      DrawSprite(c, game::kHighlightDraw + 24, Cursor() + 0x10 + 0x60 * j);
      DrawSprite(c, game::kHighlightDraw + 32, Cursor() + 0x10 + 0x60 * j);
    }
    const u32 block = Cursor() + 0x10 + 0x60 * j;
    Blend(block, kAdditive);
    DrawSprite(c, game::kHighlightDraw + 40, block);
  }
  CallFrom(c, game::kHighlightDraw + 48, game::kCloseSection);
}

// The hub cursor object's close handler: removes the object once its remove flag is set.
void F_00200A18(lifted::Context& c) {
  const u32 state = Cursor();
  if (R8(state + 0x1751) == 0) return;
  const u32 slot = R32(state);
  W32(game::kUpdateWords + 4 * slot, 0);
  W32(game::kDrawWords + 4 * slot, 0);
  W32(game::kCloseWords + 4 * slot, 0);
  Frame frame(c, 16);
  CallArgs(c, game::kRemove + 8, game::kHeapFree, {state});
  W32(game::kHubCursor, 0);
}

// The six item states from the selected hub item; v0 = 0.
void F_00200A80(lifted::Context& c) {
  const i32 selected = RS32(game::kHubItem);
  const u32 state = Cursor();
  for (u32 j = 0; j < 6; ++j) {
    lifted::LoopHead(c, game::kItemStates);
    const u32 word = state + 0x1530 + 4 * j;
    if (static_cast<i32>(j) == selected) {
      W32(word, 1);
    } else if (RS32(word) == 1) {
      W32(word, kNone);
    }
  }
  Set(c, kV0, 0);
}

// ---- the hub return sequence ----

namespace {

u32 Return() { return R32(game::kHubReturn); }

}  // namespace

// The hub return task: a0 = the hub item to show selected; rebuilds the hub's main objects and
// installs the controller that builds the rest.
void F_00200AC8(lifted::Context& c) {
  const u32 item = Lo(c, kA0);
  Frame frame(c, 16);
  if (const u32 old = Return(); old != 0) {
    PutScreenRoutines(R32(old), 0, 0);
    CallArgs(c, game::kReentryRoutine + 8, game::kHeapFree, {old});
    W32(game::kHubReturn, 0);
  }
  CallFrom(c, game::kReentryRoutine + 16, game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  PutScreenRoutines(slot, game::kReturnPassA, game::kReturnPassB);
  CallArgs(c, game::kReentryRoutine + 24, game::kAllocate, {16, 0});
  const u32 block = Lo(c, kV0);
  W32(game::kHubReturn, block);
  W32(block + 0x0, slot);
  W32(block + 0x8, item);
  W8(block + 0xC, 0);
  W32(block + 0x4, 0);
  W8(game::kReentry, 1);
  W32(game::kOutro, 0);
  CallFrom(c, game::kReentryRoutine + 32, game::kHubCreate);
  CallFrom(c, game::kReentryRoutine + 40, game::kCenterCreate);
  CallFrom(c, game::kReentryRoutine + 48, game::kModelObject);
  W32(game::kHubItem, item);
}

// The controller's pass-A routine: the hub object of slot 321 at count 10, the slot-8 object and
// the hub cursor object at count 35.
void F_00200BB8(lifted::Context& c) {
  Frame frame(c, 16);
  if (RS32(Return() + 0x4) == 10) CallFrom(c, game::kReturnPassA + 8, game::kSpriteObject);
  if (RS32(Return() + 0x4) == 35) {
    CallArgs(c, game::kReturnPassA + 16, game::kItemObject, {R32(Return() + 0x8)});
    if (RS32(Return() + 0x4) == 35) {
      CallArgs(c, game::kReturnPassA + 24, game::kSlotNineObject, {R32(Return() + 0x8)});
      W8(Return() + 0xC, 1);
    }
  }
  W32(Return() + 0x4, R32(Return() + 0x4) + 1);
}

// The controller's pass-B routine: removes the controller once its done flag is set.
void F_00200C40(lifted::Context& c) {
  const u32 block = Return();
  if (R8(block + 0xC) == 0) return;
  PutScreenRoutines(R32(block), 0, 0);
  Frame frame(c, 16);
  CallArgs(c, game::kReturnPassB + 8, game::kHeapFree, {block});
  W32(game::kHubReturn, 0);
}

// ---- the entry screen ----

// The entry screen's set-up: a0 = the cursor row to start on; no result.
void F_00200C98(lifted::Context& c) {
  const u32 row = Lo(c, kA0);
  Frame frame(c, 208);
  auto site = [](u32 n) { return game::kEntryInit1 + 8 * n; };

  CallFrom(c, site(1), game::kSide);
  const u32 part = Lo(c, kV0);
  W32(game::kPlayerIndex, part);
  W32(game::kModePlayer, part);

  CallFrom(c, site(2), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  PutScreenRoutines(slot, game::kEntryScreenUpdate, game::kFreeEntry);

  CallArgs(c, site(3), game::kAllocate, {0xE00, 0});
  W32(kEntryState, Lo(c, kV0));

  W8(Entry() + 0xDF8, 0);
  W32(Entry() + 0xDE0, slot);
  W8(Entry() + 0xDF9, 0);
  W8(Entry() + 0xDFA, 0);
  W8(Entry() + 0xDFB, 0);
  const u32 loaded = R8(game::kPicturesLoaded);
  W8(Entry() + 0xDFC, 0);
  W32(Entry() + 0xDEC, loaded);
  W32(Entry() + 0xDE4, 0);
  W32(Entry() + 0xDE8, 0);

  if (RS8(game::kKeptA) == 2 && RS8(game::kEntryFlag) == 0) {
    W16(game::kSavedPicture, R16(game::kSavedPicture) + 1);
    if (RS16(game::kSavedPicture) >= 14) W16(game::kSavedPicture, 0);
  }
  W32(Entry() + 0xDF0, static_cast<u32>(RS16(game::kSavedPicture)));

  W32(game::kOptionA, static_cast<u32>(RS8(game::kKeptA)));
  W32(game::kOptionB, static_cast<u32>(RS8(game::kKeptB)));
  W8(game::kEntryFlag, 1);

  CallArgs(c, site(4), game::kFindName, {4});
  const u32 r4 = Lo(c, kV0);
  PutItemWindows(c);
  PutPanelRows(c);
  PutBoxesAndBar(c, r4);

  CallArgs(c, site(5), game::kFindName, {25});
  const u32 r25 = Lo(c, kV0);
  i32 item = RS32(Entry() + 0xDF0);
  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, game::kEntryInit1);
    if (item >= 14) item = 0;
    W32(Entry() + 0xB24 + 4 * i, NameText(r25 + static_cast<u32>(item)));
    ++item;
  }

  PutTextsAndValues();

  CallArgs(c, site(6), game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, site(7), game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, site(8), game::kRepeatOn, {0, 0, 0x20, 20, 10});
  CallArgs(c, site(9), game::kRepeatOn, {0, 0, 0x80, 20, 10});

  if (R32(Entry() + 0xDEC) == 0) {
    CallFrom(c, site(10), game::kScene);
    CallFrom(c, site(11), game::kVignette);
  }

  W32(game::kCursorCopy, row);

  if (R8(game::kPicturesLoaded) != 0) {
    CallArgs(c, site(12), game::kPackEntry, {R32(game::kPack440BA0), R32(Entry() + 0xDF0)});
    W32(Entry() + 0xDF4, Lo(c, kV0));
    CallArgs(c, site(13), game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
  } else {
    CallArgs(c, site(14), game::kAllocate, {0x78000, 0});
    const u32 pack = Lo(c, kV0);
    W32(game::kPack440BA0, pack);
    CallArgs(c, site(15), game::kReadFile, {3103, pack, 0, 1});
    CallArgs(c, site(16), game::kPackEntry, {R32(game::kPack440BA0), R32(Entry() + 0xDF0)});
    W32(Entry() + 0xDF4, Lo(c, kV0));
    CallArgs(c, site(17), game::kUpload, {Lo(c, kV0), 0, 1, 0, 0});
    CallFrom(c, site(18), game::kMusic);
  }

  W8(game::kPicturesLoaded, 1);
}

// The entry screen's pass-B routine: tears the screen down once its close request is set.
void F_00202B00(lifted::Context& c) {
  if (RS8(Entry() + 0xDFC) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kFreeEntry + 8, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, game::kFreeEntry + 16, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, game::kFreeEntry + 24, game::kRepeatOff, {0, 0, 0x20});
  CallArgs(c, game::kFreeEntry + 32, game::kRepeatOff, {0, 0, 0x80});
  const u32 state = Entry();
  PutScreenRoutines(R32(state + 0xDE0), 0, 0);
  CallArgs(c, game::kFreeEntry + 40, game::kHeapFree, {state});
  W32(kEntryState, 0);
}

// ---- the machine screen, variant 1 ----

namespace {

}  // namespace

// The machine screen's set-up, variant 1: a0 = the task's argument word (the cursor row); no
// result.
void F_00202B98(lifted::Context& c) {
  const u32 argument = Lo(c, kA0);
  Frame frame(c, 112);
  auto site = [](u32 n) { return game::kMachineSetUp + 8 * n; };
  auto pass = [&] { lifted::LoopHead(c, game::kMachineSetUp); };

  if (R32(game::kStateWord) != 0) {
    CallArgs(c, site(1), game::kRepeatOff, {0, 0, 0x10});
    CallArgs(c, site(2), game::kRepeatOff, {0, 0, 0x40});
    const u32 old = StateBlock();
    PutScreenRoutines(R32(old + 0x398), 0, 0);
    CallArgs(c, site(3), game::kHeapFree, {old});
    W32(game::kStateWord, 0);
  }

  CallFrom(c, site(4), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  PutScreenRoutines(slot, game::kMachineScreen1Update, game::kMachineFree);

  CallArgs(c, site(5), game::kAllocate, {944, 0});
  const u32 block = Lo(c, kV0);
  W32(game::kStateWord, block);
  W8(block + 0x3AB, 0);
  W32(block + 0x398, slot);
  W32(block + 0x39C, 0);
  W32(block + 0x3A0, 0);
  W8(block + 0x3AA, 1);
  W8(block + 0x3A9, 0);
  W8(block + 0x3AC, 0);
  const u32 kept = R8(game::kSetUpByte);
  W8(block + 0x3A8, 1);
  W32(block + 0x3A4, kept);
  W32(game::kMenuCursorWord, argument);
  W32(game::kLoadCategory, 0);
  W8(game::kLoadState, 0);
  W32(game::kSecondModels, 0);
  W32(game::kFirstModels, 0);
  W8(game::kSwitchRequest, 0);

  for (u32 i = 0; i < 3; ++i) {
    pass();
    const u32 entry = R32(game::kDataWord) + 0x8000 + 60 * i;
    if (RS32(entry + 0x04) != -1) continue;
    W32(entry + 0x38, 0);
    W16(R32(game::kDataWord) + 0xA374 + 2 * i, 0);
    CallArgs(c, site(6), game::kFirstItem, {1, 0, 1});
    W32(R32(game::kDataWord) + 0x8000 + 60 * i + 0x04, Lo(c, kV0));
    if (V0(c) >= 0) continue;
    CallArgs(c, site(7), game::kSecondItem, {1, 0});
    const u32 item_word = R32(game::kDataWord) + 0x8000 + 60 * i + 0x04;
    W32(item_word, Lo(c, kV0));
    const i32 x = RS32(item_word);
    if (x < 0) continue;
    const u32 first = R32(game::kFirstFlags) + 0x40 + static_cast<u32>(x);
    W8(first, R8(first) + 1);
    const u32 second = R32(game::kSecondFlags) + 0x40 + static_cast<u32>(x);
    W8(second, R8(second) - 1);
  }

  if (R8(game::kRestartRequest) != 0) {
    FreeWord(c, site(8), 0x00414270);
    for (u32 k = 0; k < 4; ++k) {
      pass();
      FreeWord(c, site(9), 0x00412240 + 80 * k);
    }
    for (u32 k = 0; k < 7; ++k) {
      pass();
      FreeWord(c, site(10), 0x00412010 + 80 * k);
    }
    for (u32 k = 0; k < 14; ++k) {
      pass();
      FreeWord(c, site(11), 0x00414200 + 8 * k);
      FreeWord(c, site(12), 0x00414204 + 8 * k);
    }
  }

  const u32 blue_a = Imm(5.0f), blue_b = Imm(125.0f), blue_c = Imm(150.0f), open = Imm(7.0f), minus = Imm(-1.0f);
  PutWindow(StateBlock() + 0x000, Imm(164.0f), Imm(24.0f), Imm(320.0f), Imm(40.0f), open, blue_a, blue_b, blue_c, minus,
            minus, kNone, kNone, 13, kNone, 0, 0xFF);
  u32 top = Imm(56.0f);
  i32 v = 35;
  for (u32 i = 0; i < 5; ++i) {
    pass();
    PutWindow(StateBlock() + 0x50 + 0x50 * i, Imm(16.0f), top, Imm(196.0f), FloatAdd(top, Imm(24.0f)), open, blue_a,
              blue_b, blue_c, minus, minus, i, static_cast<u32>(v < 0 ? 0 : v), 14 + i, 0, 1, 0);
    top = FloatAdd(top, Imm(32.0f));
    v -= 5;
  }
  PutWindow(StateBlock() + 0x1E0, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), open, blue_a, blue_b, blue_c,
            minus, minus, kNone, kNone, 19, kNone, 0, 0xFF);

  CallArgs(c, site(13), game::kFindName, {22});
  const u32 n = Lo(c, kV0);
  u32 y = Imm(61.0f);
  for (u32 k = 0; k < 5; ++k) {
    pass();
    PutBox(StateBlock() + 0x230 + 0x30 * k, Imm(24.0f), y, Imm(15.0f), 27 + k, game::kNameTexts + 44 * n + 44 * k, 1);
    y = FloatAdd(y, Imm(32.0f));
  }

  PutBar(StateBlock() + 0x320, Imm(12.0f), Imm(52.0f), Imm(200.0f), Imm(84.0f), Imm(32.0f), 9, kNone, 410, 0, 1);

  CallArgs(c, site(14), game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, site(15), game::kRepeatOn, {0, 0, 0x40, 20, 10});

  W8(game::kSetUpByte, 1);
  W32(game::kCursorCopy, R32(game::kMenuCursorWord));
}

// ---- the entry screen's per-frame update ----

namespace {

// The update's named addresses: its entry, the step bodies of the table, the point after them
// and the second half.
constexpr u32 kStepCorner = 0x00202020, kStepPanel = 0x00202050, kStepSelector = 0x00202070;
constexpr u32 kStepRowA = 0x00202084, kStepRowB = 0x00202144, kStepRight1 = 0x00202194, kStepRight2 = 0x002021C0;
constexpr u32 kStepRight3 = 0x002021EC, kSecondHalf = 0x0020254C;

bool UpdateNamed(u32 a) {
  return a == game::kEntryScreenUpdate || a == kStepCorner || a == kStepPanel || a == kStepSelector || a == kStepRowA ||
         a == kStepRowB || a == kStepRight1 || a == kStepRight2 || a == kStepRight3 || a == game::kAfterSteps ||
         a == kSecondHalf;
}

// The site of the update's n-th call.
constexpr u32 At(u32 n) { return game::kEntryScreenUpdate + 8 * n; }

constexpr u32 kIndicatorLeft = 415, kIndicatorRight = 416;

void Call1(Context& c, u32 n, u32 target, u32 a0) { CallArgs(c, At(n), target, {a0}); }
void Sound(Context& c, u32 n, u32 number) { PlaySound(c, At(n), number); }

// A step body of the build-up table.
void RunStep(Context& c, u32 step) {
  switch (step) {
    case kStepCorner:
      if (R32(Entry() + 0xDEC) == 0) Call1(c, 2, game::kAltWindow, Entry() + 0x640);
      W32(game::kMenuWordE4, 21);
      W32(game::kSignal, 1);
      return;
    case kStepPanel:
      Call1(c, 3, game::kBorderedWindow, Entry() + 0x410);
      Call1(c, 4, game::kAltWindow, Entry() + 0x690);
      return;
    case kStepSelector:
      Call1(c, 5, game::kSelector, Entry() + 0xB00);
      return;
    case kStepRowA:
      Call1(c, 6, game::kWindow, Entry() + 0x460);
      Call1(c, 7, game::kWindow, Entry() + 0x4B0);
      Call1(c, 8, game::kWindow, Entry() + 0x500);
      Call1(c, 9, game::kBox, Entry() + 0x800);
      Call1(c, 10, game::kBox, Entry() + 0x830);
      Call1(c, 11, game::kBox, Entry() + 0x860);
      Call1(c, 12, game::kImage, Entry() + 0xC60);
      Call1(c, 13, game::kImage, Entry() + 0xCC0);
      Call1(c, 14, game::kIndicator, Entry() + 0xD20);
      Call1(c, 15, game::kIndicator, Entry() + 0xD80);
      if (RS8(game::kKeptA) != 0) {
        Call1(c, 16, game::kImageClose, 80);
        Call1(c, 17, game::kImageClose, 81);
        Call1(c, 18, game::kIndicatorOff, kIndicatorLeft);
        Call1(c, 19, game::kIndicatorOff, kIndicatorRight);
      }
      Call1(c, 20, game::kIndicatorClose, kIndicatorLeft);
      Call1(c, 21, game::kIndicatorClose, kIndicatorRight);
      return;
    case kStepRowB:
      Call1(c, 22, game::kWindow, Entry() + 0x550);
      Call1(c, 23, game::kWindow, Entry() + 0x5A0);
      Call1(c, 24, game::kWindow, Entry() + 0x5F0);
      Call1(c, 25, game::kBox, Entry() + 0x890);
      Call1(c, 26, game::kBox, Entry() + 0x8C0);
      Call1(c, 27, game::kBox, Entry() + 0x8F0);
      return;
    case kStepRight1:
      Call1(c, 28, game::kWindow, Entry() + 0x320);
      Call1(c, 29, game::kBox, Entry() + 0x920);
      Call1(c, 30, game::kBox, Entry() + 0x950);
      return;
    case kStepRight2:
      Call1(c, 31, game::kWindow, Entry() + 0x370);
      Call1(c, 32, game::kText, Entry() + 0xB80);
      Call1(c, 33, game::kText, Entry() + 0xBC0);
      return;
    case kStepRight3:
      Call1(c, 34, game::kWindow, Entry() + 0x3C0);
      Call1(c, 35, game::kBox, Entry() + 0x980);
      Call1(c, 36, game::kBox, Entry() + 0x9B0);
      Call1(c, 37, game::kValueBox, Entry() + 0xC00);
      Call1(c, 38, game::kValueBox, Entry() + 0xC30);
      return;
    default:
      return;
  }
}

// How the build-up pass ended: all ten slots done, or a table word that leads elsewhere.
enum class BuildEnd { kDone, kAgain, kSecondHalf, kJump };

BuildEnd BuildUp(Context& c, StretchEntry& entry, u32& jump) {
  for (u32 s = 0; s < 10; ++s) {
    if (s != 0) lifted::LoopHead(c, game::kEntryScreenUpdate);
    if (RS32(Entry() + 0xDE4) != static_cast<i32>(3 * s + 5)) continue;
    Call1(c, 1, game::kWindow, Entry() + 0x50 * s);
    const u32 target = R32(game::kStepTable + 4 * s);
    u32 at = 0;
    if (!entry.Jump(target, game::kEntryScreenUpdate, game::kFreeEntry, UpdateNamed, at)) {
      jump = target;
      return BuildEnd::kJump;
    }
    if (at == game::kEntryScreenUpdate) return BuildEnd::kAgain;
    if (at == kSecondHalf) return BuildEnd::kSecondHalf;
    if (at != game::kAfterSteps) {
      entry.Charge(c, at, NextNamed(at, game::kFreeEntry, UpdateNamed));
      RunStep(c, at);
    } else {
      entry.From(at, kSecondHalf);
    }
    if (s - 1 < 6) Call1(c, 39, game::kBox, Entry() + 0x6B0 + 0x30 * s);
  }
  return BuildEnd::kDone;
}

// The confirm on rows 0, 1 and 5: the sound, on row 0 the assembly check (a refusal ends it
// there), then the leave actions.
void Confirm(Context& c) {
  Sound(c, 43, 0x3EA);
  const u32 row = R32(game::kCursorCopy);
  if (row == 0) {
    Call1(c, 44, game::kFindMessage, 6);
    PutArgs(c, {0x00411F10 + 60 * static_cast<u32>(RS8(game::kSlotByte)), 0x0041434C, Lo(c, kV0), 60});
    CallFloats(c, At(45), game::kFinishCheck, {Imm(130.0f), Imm(510.0f)});
    if (c.gpr[kV0] == ~u64{0}) return;
  }
  W32(game::kScreenState, 0);
  W32(game::kDecided, 1);
  CallArgs(c, At(46), game::kCloseWindows, {15, 34});
  CallArgs(c, At(47), game::kCloseWindows, {66, 66});
  W16(game::kSavedPicture, R16(Entry() + 0xDF0));
  W8(game::kKeptB, R8(game::kOptionB));
  W8(game::kKeptA, R8(game::kOptionA));
  const u32 now = R32(game::kCursorCopy);
  if (now == 0) {
    Call1(c, 48, game::kHeapFree, R32(game::kPack440BA0));
    W32(game::kPack440BA0, 0);
    W32(game::kExitWord, 1);
    CallArgs(c, At(49), game::kCloseWindows, {4, 4});
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    switch (RS8(game::kKeptB)) {
      case 0:
        W32(game::kMachineRecord0 + 0x68, 7200);
        break;
      case 1:
        W32(game::kMachineRecord0 + 0x68, 18000);
        break;
      case 2:
        W32(game::kMachineRecord0 + 0x68, 0);
        break;
      default:
        break;
    }
    if (RS8(game::kKeptA) == 1) {
      const i32 r = SignedDraw(c, At(50)) % 14;
      W16(game::kSavedPicture, static_cast<u32>(r));
      W16(game::kMachineRecord0 + 0x22, static_cast<u32>(r + 70));
    } else {
      W16(game::kMachineRecord0 + 0x22, R16(game::kSavedPicture) + 70);
    }
  } else if (now == 5) {
    W32(game::kExitWord, 1);
    W32(game::kExitKind, 3);
    CallArgs(c, At(51), game::kCloseWindows, {4, 4});
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
  }
}

// The pad tests of the first half; true when the row handling is to run.
bool RowInput(Context& c) {
  if ((MenuPad() & 0xA0) != 0) {
    Call1(c, 41, game::kIndicatorClose, kIndicatorLeft);
    Call1(c, 42, game::kIndicatorClose, kIndicatorRight);
  }
  if ((MenuPad() & 0x20000000) != 0 && !DialogOpen()) {
    const u32 row = R32(game::kCursorCopy);
    if (row < 2 || row == 5) {
      Confirm(c);
      return false;
    }
  }
  if ((MenuPad() & 0x10) != 0 && !DialogOpen()) {
    Sound(c, 52, 0x3E9);
    const i32 row = RS32(game::kCursorCopy) - 1;
    W32(game::kCursorCopy, static_cast<u32>(row < 0 ? 5 : row));
    return false;
  }
  if ((MenuPad() & 0x40) != 0 && !DialogOpen()) {
    Sound(c, 53, 0x3E9);
    const i32 row = RS32(game::kCursorCopy) + 1;
    W32(game::kCursorCopy, static_cast<u32>(row >= 6 ? 0 : row));
    return false;
  }
  return true;
}

// An option word stepped by right (+1, 3 or more wraps to 0) or left (-1, a negative value
// wraps to 2).
void StepOption(u32 word, i32 step) {
  i32 v = RS32(word) + step;
  if (step > 0 && v >= 3) v = 0;
  if (step < 0 && v < 0) v = 2;
  W32(word, static_cast<u32>(v));
}

// Right and left on rows 2, 3 and 4.
void RowValues(Context& c) {
  const u32 row = R32(game::kCursorCopy);
  const u32 h1 = R16(game::kMenuPadHeld1), h2 = R16(game::kMenuPadHeld2);
  const u32 pulses1 = R16(game::kMenuPadWord), pulses2 = R16(game::kMenuPadWord2);
  if (row == 2) {
    if (RS32(game::kOptionA) != 0 || DialogOpen()) return;
    if (h1 != 0x20 && h2 != 0x20 && h1 != 0x80 && h2 != 0x80) return;
    if ((pulses1 & 0x20) != 0) {
      Sound(c, 54, 0x3E9);
      const i32 next = RS32(Entry() + 0xDF0) + 1;
      W32(Entry() + 0xDF0, static_cast<u32>(next >= 14 ? 0 : next));
      Call1(c, 55, game::kSelectorStep, 1);
    } else if (((pulses1 | pulses2) & 0x80) != 0) {
      Sound(c, 56, 0x3E9);
      const i32 next = RS32(Entry() + 0xDF0) - 1;
      W32(Entry() + 0xDF0, static_cast<u32>(next < 0 ? 13 : next));
      Call1(c, 57, game::kSelectorStep, kNone);
    }
    CallArgs(c, At(58), game::kPackEntry, {R32(game::kPack440BA0), R32(Entry() + 0xDF0)});
    W32(Entry() + 0xDF4, Lo(c, kV0));
    CallArgs(c, At(59), game::kUpload, {R32(Entry() + 0xDF4), 0, 1, 0, 0});
    Call1(c, 60, game::kIndicatorKeep, kIndicatorLeft);
    Call1(c, 61, game::kIndicatorKeep, kIndicatorRight);
    return;
  }
  if (row == 3) {
    if (DialogOpen()) return;
    if (h1 != 0x20 && h1 != 0x80) return;
    if ((pulses1 & 0x20) != 0) {
      Sound(c, 62, 0x3E9);
      StepOption(game::kOptionA, 1);
    } else if ((pulses1 & 0x80) != 0) {
      Sound(c, 63, 0x3E9);
      StepOption(game::kOptionA, -1);
    }
    if (RS32(game::kOptionA) != 0) {
      Call1(c, 64, game::kImageClose, 0x50);
      Call1(c, 65, game::kImageClose, 0x51);
      Call1(c, 66, game::kIndicatorOff, kIndicatorLeft);
      Call1(c, 67, game::kIndicatorOff, kIndicatorRight);
    } else {
      Call1(c, 68, game::kImageFadeIn, 0x50);
      Call1(c, 69, game::kImageFadeIn, 0x51);
      Call1(c, 70, game::kIndicatorOn, kIndicatorLeft);
      Call1(c, 71, game::kIndicatorOn, kIndicatorRight);
    }
    return;
  }
  if (row == 4) {
    if (DialogOpen()) return;
    if (h1 != 0x20 && h1 != 0x80) return;
    if ((pulses1 & 0x20) != 0) {
      Sound(c, 72, 0x3E9);
      StepOption(game::kOptionB, 1);
    } else if ((pulses1 & 0x80) != 0) {
      Sound(c, 73, 0x3E9);
      StepOption(game::kOptionB, -1);
    }
  }
}

// An option bar created on its row's rising edge (any earlier bar of its id destroyed first).
void OpenOptionBar(Context& c, u32 n, u32 record, u32 top, u32 bottom, u32 slot, u32 word) {
  PutBar(record, Imm(224.0f), top, Imm(312.0f), bottom, Imm(84.0f), 3, kNone, slot, word, 0);
  Call1(c, n, game::kFindBar, slot);
  if (V0(c) > 0) Call1(c, n + 1, game::kDestroyBar, slot);
  Call1(c, n + 2, game::kBar, record);
}

// The row flags, the option bars, the countdown and hand-over, the edge history and the counter.
void CommonPart(Context& c) {
  W8(Entry() + 0xDF8, R32(game::kCursorCopy) == 3 ? 1 : 0);
  W8(Entry() + 0xDFA, R32(game::kCursorCopy) == 4 ? 1 : 0);

  const u32 h = R16(Entry() + 0xDF8);
  if (h == 1) {
    OpenOptionBar(c, 74, Entry() + 0xA80, Imm(192.0f), Imm(224.0f), 0x19B, 1);
  } else if (h == 0x100) {
    Call1(c, 77, game::kCloseBar, 0x19B);
  }
  const u64 w = R64(Entry() + 0xDF8) & 0xFFFF0000u;
  if (w == 0x10000) {
    OpenOptionBar(c, 78, Entry() + 0xAC0, Imm(228.0f), Imm(260.0f), 0x19C, 2);
  } else if (w == 0x1000000) {
    Call1(c, 81, game::kCloseBar, 0x19C);
  }

  if (RS32(game::kDecided) == 1) {
    W32(Entry() + 0xDE8, R32(Entry() + 0xDE8) + 1);
    if (RS32(Entry() + 0xDE8) == 20) {
      const u32 row = R32(game::kCursorCopy);
      W32(game::kDecided, 0);
      W32(game::kEntryChoice, row);
      W8(Entry() + 0xDFC, 1);
      CallFrom(c, At(82), game::kFreeTask);
      const u32 slot = Lo(c, kV0);
      const u32 last = R32(game::kEntryChoice);
      if (last == 1) {
        W32(game::kMenuWordE4, 1);
        W32(game::kTaskArguments + 4 * slot, 0);
        W32(game::kSignal, 1);
        W32(game::kTaskRoutines + 4 * slot, game::kMachineSetUp);
        W8(game::kRestartRequest, 0);
      } else if (last == 5) {
        W32(game::kExitWord, 1);
        CallFrom(c, At(83), game::kMusicStep);
        CallFrom(c, At(84), game::kHoldOff);
        CallFrom(c, At(85), game::kShutDown);
        W32(game::kMenuWordE4, 0);
        W32(game::kSignal, 3);
        W32(game::kExitKind, 3);
      }
    }
  }

  W8(Entry() + 0xDF9, R8(Entry() + 0xDF8));
  W8(Entry() + 0xDFB, R8(Entry() + 0xDFA));
  if (R32(Entry() + 0xDE4) <= 99999) W32(Entry() + 0xDE4, R32(Entry() + 0xDE4) + 1);
}

}  // namespace

// The entry screen's per-frame update (screen pass A); a0 is not read; no result.
void F_00201FA0(lifted::Context& c) {
  Frame frame(c, 128);
  StretchEntry entry;
  u32 jump = 0;
  for (;;) {
    entry.Charge(c, game::kEntryScreenUpdate, kStepCorner);
    const BuildEnd end = BuildUp(c, entry, jump);
    if (end == BuildEnd::kAgain) continue;
    if (end == BuildEnd::kJump) {
      frame.Leave();
      lifted::TailCall(c, jump);
      return;
    }
    bool rows = true;
    if (end == BuildEnd::kDone) {
      lifted::ChargeStretch(c, game::kAfterSteps, (kSecondHalf - game::kAfterSteps) / 4);
      if (RS32(Entry() + 0xDE4) == 35) {
        W32(game::kScreenState, 2);
        Call1(c, 40, game::kBar, Entry() + 0xA40);
      }
      rows = RS32(game::kScreenState) == 2 && RowInput(c);
    }
    entry.Charge(c, kSecondHalf, game::kFreeEntry);
    if (rows) RowValues(c);
    CommonPart(c);
    return;
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00200818, F_00200818, nullptr, 512},
    {0x00200A18, F_00200A18, nullptr, 104},
    {0x00200A80, F_00200A80, nullptr, 72},
    {0x00200AC8, F_00200AC8, nullptr, 240},
    {0x00200BB8, F_00200BB8, nullptr, 136},
    {0x00200C40, F_00200C40, nullptr, 88},
    {0x00200C98, F_00200C98, nullptr, 4872},
    {0x00201FA0, F_00201FA0, nullptr, 2912},
    {0x00202B00, F_00202B00, nullptr, 152},
    {0x00202B98, F_00202B98, nullptr, 1712},
};
// clang-format on
