// The routines of the item screen's drawing, the button assignment screen and the record summary
// screen's texts (guest 0x260ed8-0x263697): the item screen's two draw passes (0x260ed8: each
// item's box, label and kind control, the help window and the cross-fading help
// texts; 0x2613c8: each item's framed window and its kind's rectangle or window pair); the button
// assignment screen's init (0x261550), its set-up (0x261558: the two bar layout records, the two
// line lists, the 46 list elements, the message window and the view flags), its handler (0x261ae8:
// the cursor, the two views, the button map, the defaults, leaving, the list's layout and the
// scroll markers' pulse), its per-frame step that opens the top and bottom bars in the screen's
// sixth and twelfth frames (0x261a70), its two draw passes (0x262500: the element boxes and texts,
// the scroll-marker icons and the message window; 0x2629b8: the framed windows, the pulsing markers
// and the 18 pictures), and the switch that opens or closes one of its four element groups
// (0x262c40); the record summary screen's header panel contents (0x262dc8: the icon, the record's
// number and the fixed text) and the texts of its three summary boxes (0x262fe0, 0x263258 and
// 0x2634d0: labels, tallies, percentages and the flag count).
//
// `SaveMenuWork` (W) is the record whose address the word at 0x44111c holds; the button
// assignment screen's list elements are 46 `MenuElement` records 160 bytes apart from W + 19888,
// in four groups (0: 15 from +19888, 1: 15 from +22288, 2: one at +24688, 3: 15 from +24848).
//
// How these functions are written:
//  - The two item screen draw passes are in the per-instruction form: each goes on at the code
//    address its kind table (0x437ec0 for pass 0, 0x437ee0 for pass 1, game data read at each
//    item) holds for the item's kind 7-13. Their known addresses cut them into stretches, each
//    charged on every arrival one unit for each of its instructions up to the next named address:
//    pass 0 (315 instructions) by its entry, the six kind blocks 0x261008, 0x261020, 0x261038,
//    0x2610d8, 0x261178, 0x261218 and the join 0x2612b0; pass 1 (97 instructions) by its entry,
//    the item loop's head 0x2613f0, the blocks 0x26143c, 0x261454, 0x26146c, 0x261498, 0x2614c8,
//    0x2614f8, the pairs' loop heads 0x261478, 0x2614a8, 0x2614d8, 0x261508 and the join 0x261520
//    (each pass of a pair's loop charges its head's stretch). Pass 0's item loop, whose body lies
//    in its entry stretch, charges each further item one unit at the entry, and its help
//    loop, in the join's stretch, each further help text one unit at the join. A count of
//    0 or less goes on at the join, charged as an arrival there (the return lies in the join's
//    stretch). A table word inside a block's stretch (or a pair loop's) enters it there, charged
//    from that word, its step run as from its first instruction; a word inside the entry's
//    stretch or pass 1's item step stops the run (lifted::UnknownCase, the case being the word):
//    it would run the item step again with its registers in mid-use. A word outside the routine
//    is a jump there with the frame open. Their frames are 208 and 64 bytes; pass 0's colour
//    quadword lies at +16.
//  - The set-up F_00261558 keeps f20 and f21 at +192 and +200 of its 208-byte frame and the
//    message window's address at +24. Its calls, whose sites in the game's code are not known,
//    stand at entry + 8 (group 0's elements), + 16 (group 2's element), + 24 (group 1's), + 32
//    (group 3's), + 40 (the text measurement), + 48 (the message window), + 56 and + 64 (closing
//    groups 2 and 3) and + 72 (the input reset). Each of its element loops has two known heads,
//    an outer and an inner one; each pass arrives at both, the outer first (0x2617b8 then
//    0x2617c0, 0x261880 then 0x261898).
//  - The handler F_00261ae8 keeps f20-f22 at +176, +184 and +192 of its 208-byte frame and the
//    layout pass's counters at +0, +4 and +8. Of its known heads: 0x261b58 and 0x261b68 are the
//    leaving loops over groups 0 and 1; 0x261ed8 is charged on each pass of the duplicate test's
//    outer loop and 0x261ee8 on each pass of its inner one (j = i included), up to the first
//    duplicate; 0x261fe4 and 0x26208c once as the selection and the layout pass are reached;
//    0x2621a4 once for each laid-out group; each line pass arrives at 0x2621d8 and then 0x2621fc,
//    each pass of the animation-only loop at 0x262318 and then 0x262328, and a line loop that has
//    run leaves through 0x26233c and then 0x262340.
//  - The per-frame step F_00261a70 makes its bar window call from entry + 8.
//  - Draw pass 0 F_00262500 writes its 256-byte frame's words where the game's code puts them
//    (the two colour records at +16 and +32, +48 ... +60). Its calls stand at entry + 8 (the
//    box), + 16 (a centred label of group 0), + 24 (group 0's fifteenth line), + 32 (group 1's
//    function), + 40 (group 2's caption), + 48 (group 3's function), + 56 and + 64 (the upper and
//    lower icons) and + 72 (the message window). Of the three known heads of the search for a
//    shared function code, 0x2627f0 is charged once as each search begins, 0x2627f4 at the
//    comparison with button 0 (made when the line is not button 0's) and 0x262828 on each pass
//    over the buttons 1 to 13 (button j's own pass included) up to the first match.
//  - Draw pass 1 F_002629b8 takes a 160-byte frame; its calls stand at entry + 8 (a framed
//    window), + 16 and + 24 (the upper and lower markers) and + 32 (the pictures).
//  - The header panel drawer F_00262dc8 keeps f20-f23 at +96 ... +120 of its 128-byte frame; its
//    calls stand at entry + 8 (the icon sprite), + 16 (the send), + 24 (the number's format),
//    + 32 (the number) and + 40 (the fixed text).
//  - The box texts F_00262fe0, F_00263258 and F_002634d0 make their calls from entry + 8 (the
//    label), + 16 (the format) and + 24 (the value), in every row.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kElementBytes = 160;
constexpr u32 kGroup0 = 19888, kGroup1 = 22288, kGroup2 = 24688, kGroup3 = 24848;
constexpr u32 kStateByte = 32, kDelayByte = 35;

// ---- the element group open and close switch ----

// ---- the set-up ----

constexpr u32 kSetUpFrame = 208;
constexpr u32 kListA = 27632, kListB = 27700, kMessageWindow = 27248;
constexpr u32 kViewShown = 19861, kListInUse = 19862, kMessageShown = 19863, kTextAlpha = 19876;

// One list element through the element initialiser: colours (5, 125, 150) and (255, 134, 45),
// delay 15, height 24.0, word +40 = 4.0.
void InitElement(Context& c, u32 site, u32 element, u32 x, u32 y, u32 width) {
  PutArgs(c, {element, 5, 125, 150, 255, 134, 45, 15});
  CallFloats(c, site, game::kElementInit, {x, y, width, Imm(24.0f), Imm(4.0f)});
}

// ---- the per-frame step ----

constexpr u32 kBarHead = 0x00261A90;

// ---- the record summary screen ----

// The colour quadword at sp: the game's text colour with the alpha word a.
void PutColour(u32 sp, u32 a) {
  W32(sp + 0, R32(game::kTextColour));
  W32(sp + 4, R32(game::kTextColour + 4));
  W32(sp + 8, R32(game::kTextColour + 8));
  W32(sp + 12, a);
}

// A text drawer's call: a0 = text, a1 = 255, a2 = the colour quadword; f12-f14.
void DrawText(Context& c, u32 site, u32 drawer, u32 text, u32 colour, u32 x, u32 y, u32 depth) {
  PutArgs(c, {text, 255, colour});
  CallFloats(c, site, drawer, {x, y, depth});
}

// f20-f23 kept at sp + at, + at + 8, ... while the routine runs.
class KeptFloats {
 public:
  KeptFloats(Context& c, u32 at, unsigned count) : c_(c), at_(at), count_(count) {
    for (unsigned k = 0; k < count_; ++k) W32(at_ + 8 * k, c_.fpr[20 + k]);
  }
  ~KeptFloats() {
    for (unsigned k = 0; k < count_; ++k) c_.fpr[20 + k] = R32(at_ + 8 * k);
  }
  KeptFloats(const KeptFloats&) = delete;
  KeptFloats& operator=(const KeptFloats&) = delete;

 private:
  Context& c_;
  u32 at_;
  unsigned count_;
};

constexpr u32 kPanelFrame = 128;
constexpr u32 kPanelDepth = 0x0044037C, kNumberFormat = 0x004410F8, kPanelText = 0x00441100;

// The four-row box texts: its routine's address and the constants of its column.
struct FourRowBox {
  u32 entry, head, labels, label_depth, value_depth, total, part;
};
constexpr u32 kBoxFrame = 336;
constexpr u32 kRowArgument0 = 0x00441008, kRowFormat1 = 0x00437F20, kRowFormat23 = 0x00437F30;

void DrawFourRowBox(Context& c, const FourRowBox& box) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kBoxFrame);
  const u32 sp = frame.Sp();
  if (R8(e + kStateByte) == 0) return;
  PutColour(sp, R32(e + 60));
  const u32 left = R32(e + 16), top = R32(e + 20), width = R32(e + 24);
  i32 percent = 0;
  for (u32 j = 0; j < 4; ++j) {
    lifted::LoopHead(c, box.head);
    const u32 y = FloatAdd(FloatAdd(top, Imm(4.0f)), FloatMul(Imm(16.0f), FloatFromInt(j)));
    const u32 label_x = FloatAdd(left, j == 0 ? Imm(8.0f) : Imm(24.0f));
    DrawText(c, box.entry + 8, game::kTitleText, R32(box.labels + 4 * j), sp, label_x, y, R32(box.label_depth));
    const auto total = [&box] { return RS16(R32(game::kRecordWord) + box.total); };
    const auto part = [&box] { return RS16(R32(game::kRecordWord) + box.part); };
    switch (j) {
      case 0:
        CallArgs(c, box.entry + 16, game::kSprintf, {sp + 16, game::kBoxFormat, kRowArgument0});
        break;
      case 1:
        CallArgs(c, box.entry + 16, game::kSprintf, {sp + 16, kRowFormat1, static_cast<u32>(total())});
        break;
      case 2: {
        const i32 t = total(), p = part();
        percent = 0;
        if (t > 0 && p > 0) {
          percent = (p * 100) / t;
          if (percent == 0) percent = 1;
        }
        CallArgs(c, box.entry + 16, game::kSprintf,
                 {sp + 16, kRowFormat23, static_cast<u32>(p), static_cast<u32>(percent)});
        break;
      }
      default: {
        const i32 t = total(), p = part();
        const i32 rest = t == 0 ? 0 : 100 - percent;
        CallArgs(c, box.entry + 16, game::kSprintf,
                 {sp + 16, kRowFormat23, static_cast<u32>(t - p), static_cast<u32>(rest)});
        break;
      }
    }
    const u32 right = FloatSub(FloatAdd(left, width), Imm(8.0f));
    DrawText(c, box.entry + 24, game::kRightText, sp + 16, sp, right, y, R32(box.value_depth));
  }
}

constexpr u32 kCountFrame = 288, kCountHead = 0x00263568, kFlagHead = 0x002635E0;
constexpr u32 kCountLabels = 0x004281D8, kCountFormat = 0x00441108, kFlagCount = 40;

// ---- the button assignment screen's draw passes ----

constexpr u32 kGroupCounts[] = {15, 15, 1, 15};
constexpr u32 kGroupFirsts[] = {kGroup0, kGroup1, kGroup2, kGroup3};
constexpr u32 kScreenBottom = Imm(448.0f);

// The line list of the view in use: A in the first view, B in the second.
u32 LineList(u32 w) { return w + (R8(w + kListInUse) == 0 ? kListA : kListB); }

// The drawn rectangle of element e has a size and lies at least partly on the 448-line screen.
bool OnScreen(u32 e) {
  const u32 top = R32(e + 4), width = R32(e + 8), height = R32(e + 12);
  if (!(FloatValue(width) > 0.0f)) return false;
  if (!(FloatValue(height) > 0.0f)) return false;
  if (!(FloatValue(FloatAdd(height, top)) > 0.0f)) return false;
  return FloatBelow(top, kScreenBottom);
}

constexpr u32 kDrawPass0Frame = 256;
constexpr u32 kUpperShown = 19864, kLowerShown = 19865, kCaption = 19874;

// Button j of the map at block shares its function code with another of buttons 0-13.
bool SharesCode(Context& c, u32 block, u32 j) {
  lifted::LoopHead(c, 0x002627F0);
  const u32 code = R16(block + 18 + 2 * j);
  if (j != 0) {
    lifted::LoopHead(c, 0x002627F4);
    if (R16(block + 18) == code) return true;
  }
  for (u32 k = 1; k <= 13; ++k) {
    lifted::LoopHead(c, 0x00262828);
    if (k != j && R16(block + 18 + 2 * k) == code) return true;
  }
  return false;
}

constexpr u32 kDrawPass1Frame = 160;
constexpr u32 kCursorLine = 19858, kActiveMarker = 19867, kMarkerAlpha = 19868;
// ---- the button assignment screen's handler ----

constexpr u32 kHandlerFrame = 208;
constexpr u64 kPadUp = 0x10, kPadDown = 0x40, kPadConfirm = 0x20000000, kPadCancel = 0x40000000;
constexpr u32 kLeaving = 3, kCalls = 24, kCursorRow = 19856, kSettled = 19860, kInputLock = 19861,
              kPulsePhase = 19866, kKeptRow = 19872;
constexpr u32 kRiseStep = 0x00440350, kFallStep = 0x00440354;

// The handler's call sites.
namespace site {
constexpr u32 kLeaveAnimate = game::kButtonScreenHandler + 8, kFadeOut = game::kButtonScreenHandler + 16,
              kFadeIn = game::kButtonScreenHandler + 24, kMessage = game::kButtonScreenHandler + 32,
              kSoundUp = game::kButtonScreenHandler + 40, kSoundDown = game::kButtonScreenHandler + 48,
              kSoundConfirm = game::kButtonScreenHandler + 56,
              kConfirmBack = game::kButtonScreenHandler + 64,  // four switches, 8 apart
    kDefaults = game::kButtonScreenHandler + 96, kConfirmOpen = game::kButtonScreenHandler + 104,     // four switches
    kSoundCancel = game::kButtonScreenHandler + 136, kCancelBack = game::kButtonScreenHandler + 144,  // four switches
    kLeave = game::kButtonScreenHandler + 176,                                                        // four switches
    kClose = game::kButtonScreenHandler + 208, kIdleAnimate = game::kButtonScreenHandler + 216,
              kReinit = game::kButtonScreenHandler + 224, kLineAnimate = game::kButtonScreenHandler + 232;
}  // namespace site

// The four group switches from the sites at, at + 8, ...: groups 0 and 1 by first, 2 and 3 by second.
void SwitchGroups(Context& c, u32 at, u32 first, u32 second) {
  CallArgs(c, at, game::kElementGroupSwitch, {0, first, 0});
  CallArgs(c, at + 8, game::kElementGroupSwitch, {1, first, 0});
  CallArgs(c, at + 16, game::kElementGroupSwitch, {2, second, 0});
  CallArgs(c, at + 24, game::kElementGroupSwitch, {3, second, 0});
}

// Back to the first view: the kept row and cursor line.
void RestoreFirstView(u32 w) {
  W16(w + kCursorRow, R16(w + kKeptRow));
  W16(w + kCursorLine, R16(w + kCaption));
  W8(w + kListInUse, 0);
}

// Two of the 14 function codes of the button map at block are equal.
bool MapHasDuplicate(Context& c, u32 block) {
  for (u32 i = 0; i < 14; ++i) {
    lifted::LoopHead(c, 0x00261ED8);
    for (u32 j = 0; j < 14; ++j) {
      lifted::LoopHead(c, 0x00261EE8);
      if (j != i && R16(block + 18 + 2 * j) == R16(block + 18 + 2 * i)) return true;
    }
  }
  return false;
}

// The layout pass over the four groups (n lines, list l); frame at sp.
void LayOutLines(Context& c, u32 sp, u32 n, u32 l) {
  lifted::LoopHead(c, 0x0026208C);
  c.fpr[22] = Imm(28.0f);
  c.fpr[21] = Imm(56.0f);
  W32(sp + 4, 0);
  W32(sp + 8, 0);
  for (u32 g = 0; g < 4; ++g) {
    lifted::LoopHead(c, 0x002620B0);
    const u32 w = WorkBlock();
    W32(sp + 0, g == 2 ? 1 : 12);
    u32 s = w + kGroupFirsts[g];
    const u32 count = g == 2 ? 1 : n;
    const i32 line = RS16(w + kCursorLine), row = RS16(w + kCursorRow);
    u32 y = FloatSub(Imm(56.0f), FloatMul(Imm(28.0f), FloatFromInt(static_cast<u32>(line - (row + 1)))));
    const bool first_view = R8(w + kListInUse) == 0;
    if (!((first_view && g < 2) || (!first_view && g == 3))) {
      for (u32 k = 0; k < count; ++k) {
        lifted::LoopHead(c, 0x00262318);
        lifted::LoopHead(c, 0x00262328);
        CallArgs(c, site::kIdleAnimate, game::kAnimate, {s + kElementBytes * k});
      }
      continue;
    }
    lifted::LoopHead(c, 0x002621A4);
    W32(sp + 8, R32(sp + 8) + R32(sp + 0));
    if (count == 0 || RS8(l + 4) == 0) continue;
    for (u32 t = 0;;) {
      lifted::LoopHead(c, 0x002621D8);
      lifted::LoopHead(c, 0x002621FC);
      const u32 state = R8(s + kStateByte);
      if (FloatValue(y) < 56.0f || FloatValue(y) > 364.0f) {
        if (state != 2) W8(s + kStateByte, 2);
      } else if (state == 2) {
        const u32 width = t == 14 ? (g == 0 ? Imm(180.0f) : Imm(0.0f)) : (g == 0 ? Imm(48.0f) : Imm(180.0f));
        PutArgs(c, {s, 5, 125, 150, 255, 134, 45, 0});
        CallFloats(c, site::kReinit, game::kElementInit, {R32(s + 16), y, width, Imm(24.0f), Imm(4.0f)});
      } else if (!FloatEqual(R32(s + 20), y)) {
        W32(s + 20, y);
      } else if (state == 1 && R8(s + 33) != 0 && FloatEqual(R32(s + 4), R32(s + 20))) {
        W32(sp + 4, R32(sp + 4) + 1);
      }
      CallArgs(c, site::kLineAnimate, game::kAnimate, {s});
      y = FloatAdd(y, Imm(28.0f));
      ++t;
      s += kElementBytes;
      if (t >= count || RS8(l + 4 * (t + 1)) == 0) break;
    }
    lifted::LoopHead(c, 0x0026233C);
    lifted::LoopHead(c, 0x00262340);
  }
  const u32 settled = R32(sp + 4) == R32(sp + 8) ? 1 : 0;
  W32(sp + 4, settled);
  W8(WorkBlock() + kInputLock, 1 - settled);
  W8(WorkBlock() + kSettled, settled);
}

// The scroll markers and their pulse (list l); v0 = the current screen.
void StepMarkers(Context& c, u32 l) {
  u32 w = WorkBlock();
  if (R8(w + kSettled) == 0) {
    W8(w + kUpperShown, 0);
    W8(w + kLowerShown, 0);
  } else {
    const i32 d = RS16(w + kCursorLine) - RS16(w + kCursorRow);
    W8(w + kUpperShown, RS8(l + 4 * static_cast<u32>(d - 1)) != 0 ? 1 : 0);
    W8(w + kLowerShown, RS8(l + 4 * static_cast<u32>(d + 12)) != 0 ? 1 : 0);
  }
  w = WorkBlock();
  if (R16(w + kUpperShown) != 0) {
    switch (R8(w + kPulsePhase)) {
      case 0:
        W32(w + kMarkerAlpha, Imm(128.0f));
        W8(w + kPulsePhase, 2);
        break;
      case 1: {
        const u32 v = FloatAdd(R32(w + kMarkerAlpha), R32(kRiseStep));
        if (FloatValue(v) < 128.0f) {
          W32(w + kMarkerAlpha, v);
        } else {
          W32(w + kMarkerAlpha, Imm(128.0f));
          W8(w + kPulsePhase, 2);
        }
        break;
      }
      case 2: {
        const u32 v = FloatSub(R32(w + kMarkerAlpha), R32(kFallStep));
        if (FloatValue(v) > 28.0f) {
          W32(w + kMarkerAlpha, v);
        } else {
          W8(w + kPulsePhase, 1);
          W32(w + kMarkerAlpha, Imm(28.0f));
          W8(w + kActiveMarker, 0);
        }
        break;
      }
      default:
        break;
    }
  }
  Set(c, kV0, R8(WorkBlock() + 0));
}

// ---- the item screen's draw passes ----

constexpr u32 kItemKinds = 0x4327, kItemWindows = 0x4330, kPanelA = 0x46F0, kPanelB = 0x4760;
constexpr u32 kPair1 = 0x47D0, kPair2 = 0x4910, kPair3 = 0x4A50, kPair4 = 0x4B90;
constexpr u32 kHelpWindow = 0x4CD0, kHelpAlphas = 0x4D70;

u32 ItemWindow(u32 i) { return WorkBlock() + kItemWindows + kElementBytes * i; }
u32 ItemKind(u32 i) { return R8(WorkBlock() + kItemKinds + i); }

// Draw pass 0: its named addresses (the entry, the six kind blocks, the join) and its end.
constexpr u32 kItemPass0Frame = 208;
constexpr u32 kP0PanelA = 0x00261008, kP0PanelB = 0x00261020, kP0Pair1 = 0x00261038, kP0Pair2 = 0x002610D8,
              kP0Pair3 = 0x00261178, kP0Pair4 = 0x00261218, kP0Join = 0x002612B0;
constexpr u32 kLabelDepth = 0x00440338, kHelpDepth = 0x0044034C;

bool ItemPass0Named(u32 t) {
  switch (t) {
    case game::kItemPass0: case kP0PanelA: case kP0PanelB: case kP0Pair1: case kP0Pair2: case kP0Pair3: case kP0Pair4:
    case kP0Join:
      return true;
    default:
      return false;
  }
}

// Draw pass 1: its named addresses (the entry, the item loop's head, the six kind blocks, the
// pairs' loop heads, the join) and its end.
constexpr u32 kItemPass1Frame = 64;
constexpr u32 kP1Item = 0x002613F0, kP1RectA = 0x0026143C, kP1RectB = 0x00261454, kP1Pair1 = 0x0026146C,
              kP1Loop1 = 0x00261478, kP1Pair2 = 0x00261498, kP1Loop2 = 0x002614A8, kP1Pair3 = 0x002614C8,
              kP1Loop3 = 0x002614D8, kP1Pair4 = 0x002614F8, kP1Loop4 = 0x00261508, kP1Join = 0x00261520;

bool ItemPass1Named(u32 t) {
  switch (t) {
    case game::kItemPass1: case kP1Item: case kP1RectA: case kP1RectB: case kP1Pair1: case kP1Loop1: case kP1Pair2:
    case kP1Loop2: case kP1Pair3: case kP1Loop3: case kP1Pair4: case kP1Loop4: case kP1Join:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Draw pass 0 of the item screen: each item's box, label and kind block, then the help
// window's box and the cross-fading help texts.
void F_00260ED8(lifted::Context& c) {
  Frame frame(c, kItemPass0Frame);
  const u32 colour = frame.Sp() + 16;
  StretchEntry entry;
  u32 at = game::kItemPass0, i = 0, kind = 0, help_window = 0;
  bool first = true;
  for (;;) {
    const u32 next = NextNamed(at, game::kItemPass0End, ItemPass0Named);
    if (at == game::kItemPass0) {
      if (first) {
        first = false;
        entry.Charge(c, at, next);
        W32(colour + 0, R32(game::kTextColour));
        W32(colour + 4, R32(game::kTextColour + 4));
        W32(colour + 8, R32(game::kTextColour + 8));
        help_window = WorkBlock() + kHelpWindow;
        if (ItemCount() <= 0) {
          at = kP0Join;
          continue;
        }
      } else {
        lifted::LoopHead(c, game::kItemPass0);  // a further pass of the item loop
      }
      const u32 e = ItemWindow(i);
      CallArgs(c, game::kItemPass0 + 8, game::kBoxDrawer, {e});
      kind = ItemKind(i);
      W32(colour + 12, R32(e + 76));
      const u32 state = R8(e + kStateByte);
      if (R8(e + kDelayByte) == 0 && (state == 1 || state == 2)) {
        DrawText(c, game::kItemPass0 + 16, game::kSmallText, R32(game::kItemTexts + 12 * kind), colour,
                 FloatAdd(Imm(8.0f), R32(e + 16)), FloatAdd(Imm(5.0f), R32(e + 20)), R32(kLabelDepth));
      }
      if (kind - 7 >= 7) {
        at = kP0Join;
        continue;
      }
      const u32 t = R32(game::kP0KindTable + 4 * (kind - 7));
      if (!entry.Jump(t, game::kItemPass0, game::kItemPass0End, ItemPass0Named, at)) {
        lifted::TailCall(c, t);
        return;
      }
      if (at == game::kItemPass0) lifted::UnknownCase(game::kItemPass0, t);
      continue;
    }
    entry.Charge(c, at, next);
    if (at != kP0Join) {
      if (at == kP0PanelA || at == kP0PanelB) {
        CallArgs(c, game::kItemPass0 + (at == kP0PanelA ? 24 : 32), game::kValuePanel,
                 {WorkBlock() + (at == kP0PanelA ? kPanelA : kPanelB)});
      } else {
        const u32 n = at == kP0Pair1 ? 0 : at == kP0Pair2 ? 1 : at == kP0Pair3 ? 2 : 3;
        const u32 pair = kPair1 + 0x140 * n, depth = 0x0044033C + 4 * n, site = game::kItemPass0 + 40 + 16 * n;
        for (u32 j = 0; j < 2; ++j) {
          const u32 p = WorkBlock() + pair + kElementBytes * j;
          CallArgs(c, site, game::kBoxDrawer, {p});
          DrawText(c, site + 8, game::kCentred, R32(game::kItemTexts + 12 * kind + 4 * (j + 1)), colour,
                   FloatAdd(FloatMul(Imm(0.5f), R32(p + 24)), R32(p + 16)), FloatAdd(Imm(5.0f), R32(p + 20)),
                   R32(depth));
        }
      }
      at = kP0Join;
      continue;
    }
    // The join: the next item, else the help window and the help texts.
    if (static_cast<i32>(i + 1) < ItemCount()) {
      ++i;
      at = game::kItemPass0;
      continue;
    }
    CallArgs(c, game::kItemPass0 + 104, game::kBoxDrawer, {help_window});
    W32(colour + 0, R32(game::kListColours));
    W32(colour + 4, R32(game::kListColours + 4));
    W32(colour + 8, R32(game::kListColours + 8));
    if (ItemCount() <= 0) return;
    for (u32 d = 0;; ++d) {
      if (d != 0) lifted::LoopHead(c, kP0Join);  // a further pass of the help loop
      u32 a = IntFromFloat(R32(WorkBlock() + kHelpAlphas + 4 * d));
      if (RS32(help_window + 76) < static_cast<i32>(a)) a = R32(help_window + 76);
      W32(colour + 12, a);
      PutArgs(c, {R32(game::kHelpTexts + 4 * ItemKind(d)), 255});
      Set(c, kA3, colour);
      CallFloats(c, game::kItemPass0 + 112, game::kTextPicture,
                 {FloatAdd(Imm(16.0f), R32(help_window + 16)), FloatAdd(Imm(4.0f), R32(help_window + 20)),
                  R32(kHelpDepth)});
      if (static_cast<i32>(d + 1) >= ItemCount()) return;
    }
  }
}

// Draw pass 1 of the item screen: each item's framed window followed by its kind's rectangle or
// window pair.
void F_002613C8(lifted::Context& c) {
  Frame frame(c, kItemPass1Frame);
  StretchEntry entry;
  u32 at = game::kItemPass1, i = 0;
  for (;;) {
    const u32 next = NextNamed(at, game::kItemPass1End, ItemPass1Named);
    entry.Charge(c, at, next);
    switch (at) {
      case game::kItemPass1:
        at = ItemCount() <= 0 ? kP1Join : kP1Item;
        continue;
      case kP1Item: {
        CallArgs(c, game::kItemPass1 + 8, game::kFrameDrawer, {ItemWindow(i)});
        const u32 kind = ItemKind(i);
        if (kind - 7 >= 7) {
          at = kP1Join;
          continue;
        }
        const u32 t = R32(game::kP1KindTable + 4 * (kind - 7));
        if (!entry.Jump(t, game::kItemPass1, game::kItemPass1End, ItemPass1Named, at)) {
          lifted::TailCall(c, t);
          return;
        }
        if (at == game::kItemPass1 || at == kP1Item) lifted::UnknownCase(game::kItemPass1, t);
        continue;
      }
      case kP1RectA:
      case kP1RectB:
        CallArgs(c, game::kItemPass1 + (at == kP1RectA ? 16 : 24), game::kFilledRect,
                 {WorkBlock() + (at == kP1RectA ? kPanelA : kPanelB)});
        at = kP1Join;
        continue;
      case kP1Join:
        if (static_cast<i32>(i + 1) < ItemCount()) {
          ++i;
          at = kP1Item;
          continue;
        }
        return;
      default: {
        // A window pair: its block, then its loop over the two windows (entered at the block or
        // at the loop).
        const u32 n = at < kP1Pair2 ? 0 : at < kP1Pair3 ? 1 : at < kP1Pair4 ? 2 : 3;
        const u32 loop = n == 0 ? kP1Loop1 : n == 1 ? kP1Loop2 : n == 2 ? kP1Loop3 : kP1Loop4;
        for (u32 j = 0; j < 2; ++j) {
          if (at != loop || j != 0) entry.Charge(c, loop, NextNamed(loop, game::kItemPass1End, ItemPass1Named));
          CallArgs(c, game::kItemPass1 + 32 + 8 * n, game::kFrameDrawer,
                   {WorkBlock() + kPair1 + 0x140 * n + kElementBytes * j});
        }
        at = kP1Join;
        continue;
      }
    }
  }
}

// The button assignment screen's init: v0 = 1 (wait for the background disc read).
void F_00261550(lifted::Context& c) { Set(c, kV0, 1); }

// The button assignment screen's set-up; v0 = 1 (ready).
void F_00261558(lifted::Context& c) {
  Frame frame(c, kSetUpFrame);
  const u32 sp = frame.Sp();
  W32(sp + 192, c.fpr[20]);
  W32(sp + 200, c.fpr[21]);
  // The two bar layout records.
  {
    const u32 l = R32(game::kLayoutWord);
    const u32 w = WorkBlock();
    WriteWindowLayout(l, R32(w + 8), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
    WriteWindowLayout(l + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
  }
  // The line lists.
  for (u32 k = 0; k <= 16; ++k) {
    lifted::LoopHead(c, 0x002616D8);
    W8(WorkBlock() + kListA + 4 * k, 0);
  }
  for (u32 k = 1; k <= 15; ++k) {
    lifted::LoopHead(c, 0x00261708);
    W8(WorkBlock() + kListA + 4 * k, 1);
    W8(WorkBlock() + kListA + 4 * k + 1, k - 1);
  }
  for (u32 k = 0; k <= 16; ++k) {
    lifted::LoopHead(c, 0x00261738);
    W8(WorkBlock() + kListB + 4 * k, 0);
  }
  for (u32 k = 1; k <= 14; ++k) {
    lifted::LoopHead(c, 0x00261768);
    W8(WorkBlock() + kListB + 4 * k, 1);
    W8(WorkBlock() + kListB + 4 * k + 1, k - 1);
  }
  // The left column.
  u32 y = Imm(56.0f);
  for (u32 i = 0; i < 15; ++i) {
    lifted::LoopHead(c, 0x002617B8);
    lifted::LoopHead(c, 0x002617C0);
    const u32 width = i == 14 ? Imm(180.0f) : Imm(48.0f);
    InitElement(c, game::kButtonScreenSetUp + 8, WorkBlock() + kGroup0 + kElementBytes * i, Imm(16.0f), y, width);
    if (i == 0) InitElement(c, game::kButtonScreenSetUp + 16, WorkBlock() + kGroup2, Imm(16.0f), y, width);
    y = FloatAdd(y, Imm(28.0f));
  }
  // The right columns.
  y = Imm(56.0f);
  for (u32 i = 0; i < 15; ++i) {
    lifted::LoopHead(c, 0x00261880);
    lifted::LoopHead(c, 0x00261898);
    const u32 width = i == 14 ? Imm(0.0f) : Imm(180.0f);
    InitElement(c, game::kButtonScreenSetUp + 24, WorkBlock() + kGroup1 + kElementBytes * i, Imm(68.0f), y, width);
    InitElement(c, game::kButtonScreenSetUp + 32, WorkBlock() + kGroup3 + kElementBytes * i, Imm(68.0f), y, width);
    y = FloatAdd(y, Imm(28.0f));
  }
  // The message window, centred on (320, 224), its frame 8 pixels larger on every side.
  const u32 window = WorkBlock() + kMessageWindow;
  W32(sp + 24, window);
  CallArgs(c, game::kButtonScreenSetUp + 40, game::kMeasure, {game::kMessageText, sp + 16, sp + 20});
  u32 w = R32(sp + 16);
  const u32 h = R32(sp + 20);
  if (FloatBelow(w, Imm(304.0f))) w = Imm(304.0f);
  const u32 panel_w = FloatAdd(w, Imm(48.0f));
  const u32 panel_h = FloatAdd(h, Imm(48.0f));
  const u32 x = FloatSub(Imm(320.0f), FloatMul(Imm(0.5f), panel_w));
  const u32 top = FloatSub(Imm(224.0f), FloatMul(Imm(0.5f), panel_h));
  W32(sp + 0, FloatAdd(panel_h, Imm(16.0f)));
  PutArgs(c, {R32(sp + 24), 3, game::kWindowString, game::kMessageText});
  CallFloats(c, game::kButtonScreenSetUp + 48, game::kWindowInit,
             {x, top, panel_w, panel_h, Imm(0.0f), FloatSub(x, Imm(8.0f)), FloatSub(top, Imm(8.0f)),
              FloatAdd(panel_w, Imm(16.0f))});
  // The second view closed.
  CallArgs(c, game::kButtonScreenSetUp + 56, game::kElementGroupSwitch, {2, 2, 0});
  CallArgs(c, game::kButtonScreenSetUp + 64, game::kElementGroupSwitch, {3, 2, 0});
  // The view flags.
  W8(WorkBlock() + kListInUse, 0);
  W8(WorkBlock() + kMessageShown, 0);
  W32(WorkBlock() + kTextAlpha, Imm(0.0f));
  W8(WorkBlock() + kViewShown, 1);
  // The menu input state of both controllers.
  CallArgs(c, game::kButtonScreenSetUp + 72, game::kInputReset, {0, 1});
  c.fpr[20] = R32(sp + 192);
  c.fpr[21] = R32(sp + 200);
  Set(c, kV0, 1);
}

// The button assignment screen's per-frame step: the top bar in the frame counted 5, the bottom
// bar in the frame counted 11; v0 = 0.
void F_00261A70(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 j = 0; j <= 10; ++j) {
    lifted::LoopHead(c, kBarHead);
    const i32 counter = RS32(WorkBlock() + 28);
    if (j < 2 && counter == static_cast<i32>(5 + 6 * j)) {
      CallArgs(c, game::kBarStep + 8, game::kWindow, {R32(game::kLayoutWord) + 80 * j, 1});
    }
  }
  Set(c, kV0, 0);
}

// The button assignment screen's handler: one frame of the cursor, the views, the button map,
// leaving and the list's layout; v0 = the screen to run next.
void F_00261AE8(lifted::Context& c) {
  Frame frame(c, kHandlerFrame);
  const u32 sp = frame.Sp();
  KeptFloats kept(c, sp + 176, 3);
  // The leave under way.
  if (const u32 leaving = R8(WorkBlock() + kLeaving); leaving != 0) {
    if (leaving < 255) W8(WorkBlock() + kLeaving, leaving + 1);
    u32 closed = 0;
    for (u32 g = 0; g < 2; ++g) {
      for (u32 k = 0; k < 15; ++k) {
        lifted::LoopHead(c, g == 0 ? 0x00261B58 : 0x00261B68);
        const u32 e = WorkBlock() + kGroupFirsts[g] + kElementBytes * k;
        CallArgs(c, site::kLeaveAnimate, game::kAnimate, {e});
        if (R8(e + kStateByte) == 2 && R8(e + 33) != 0) ++closed;
      }
    }
    if (R8(WorkBlock() + kLeaving) > 15 && closed / 2 == 15) {
      Set(c, kV0, 5);
      return;
    }
    Set(c, kA0, WorkBlock() + kTextAlpha);
    CallFloats(c, site::kFadeOut, game::kMoveToward, {Imm(0.0f), Imm(8.0f)});
    Set(c, kV0, R8(WorkBlock() + 0));
    return;
  }
  // The screen running.
  Set(c, kA0, WorkBlock() + kTextAlpha);
  CallFloats(c, site::kFadeIn, game::kMoveToward, {Imm(128.0f), Imm(8.0f)});
  if (R8(WorkBlock() + kMessageShown) != 0) {
    const u32 window = WorkBlock() + kMessageWindow;
    CallArgs(c, site::kMessage, game::kPanelRun, {window});
    if (R8(window + 64) == 2 && R8(window + 65) != 0) {
      W8(WorkBlock() + kMessageShown, 0);
      Set(c, kV0, R8(WorkBlock() + 0));
      return;
    }
  } else {
    // Cursor up and down.
    if (R8(WorkBlock() + kInputLock) == 0) {
      if (MenuPadHas(kPadUp)) {
        PlaySound(c, site::kSoundUp, 1001);
        const u32 w = WorkBlock();
        const i32 line = RS16(w + kCursorLine);
        if (RS8(LineList(w) + 4 * static_cast<u32>(line) - 4) != 0) {
          W16(w + kCursorLine, static_cast<u32>(line - 1));
          const i32 row = RS16(w + kCursorRow);
          if (row > 0) W16(w + kCursorRow, static_cast<u32>(row - 1));
          W8(w + kPulsePhase, 0);
          W8(w + kActiveMarker, 1);
        }
      }
      if (MenuPadHas(kPadDown)) {
        PlaySound(c, site::kSoundDown, 1001);
        const u32 w = WorkBlock();
        const i32 line = RS16(w + kCursorLine);
        if (RS8(LineList(w) + 4 * static_cast<u32>(line) + 4) != 0) {
          W16(w + kCursorLine, static_cast<u32>(line + 1));
          const i32 row = RS16(w + kCursorRow);
          if (row <= 10) W16(w + kCursorRow, static_cast<u32>(row + 1));
          W8(w + kPulsePhase, 0);
          W8(w + kActiveMarker, 2);
        }
      }
    }
    // Confirm.
    if (R8(WorkBlock() + kInputLock) == 0 && MenuPadHas(kPadConfirm)) {
      PlaySound(c, site::kSoundConfirm, 1002);
      const u32 w = WorkBlock();
      const u32 view = R8(w + kListInUse);
      if (view != 0) {
        W16(R32(game::kRecordWord) + 512 + 18 + 2 * (view - 1), R16(w + kCursorLine) - 1);
        SwitchGroups(c, site::kConfirmBack, 1, 2);
        RestoreFirstView(WorkBlock());
      } else if (RS16(w + kCursorLine) == 15) {
        CallArgs(c, site::kDefaults, game::kDefaultMap, {R32(game::kRecordWord) + 512});
      } else {
        SwitchGroups(c, site::kConfirmOpen, 2, 1);
        const u32 w2 = WorkBlock();
        W8(w2 + kListInUse, R16(w2 + kCursorLine) & 0xFF);
        W16(w2 + kKeptRow, R16(w2 + kCursorRow));
        W16(w2 + kCaption, R16(w2 + kCursorLine));
        W16(w2 + kCursorLine, 1);
        W16(w2 + kCursorRow, 0);
      }
    }
    // Cancel.
    if (R32(WorkBlock() + kCalls) >= 16 && MenuPadHas(kPadCancel)) {
      PlaySound(c, site::kSoundCancel, 1003);
      if (R8(WorkBlock() + kListInUse) != 0) {
        SwitchGroups(c, site::kCancelBack, 1, 2);
        RestoreFirstView(WorkBlock());
      } else if (!MapHasDuplicate(c, R32(game::kRecordWord) + 512)) {
        W8(WorkBlock() + kUpperShown, 0);
        W8(WorkBlock() + kLowerShown, 0);
        SwitchGroups(c, site::kLeave, 2, 2);
        CallArgs(c, site::kClose, game::kCloseWindows, {10, 11});
        W8(WorkBlock() + kLeaving, 1);
        Set(c, kV0, R8(WorkBlock() + 0));
        return;
      }
    }
    // 6, 7. The view's line count and the selection.
    lifted::LoopHead(c, 0x00261FE4);
    const u32 w = WorkBlock();
    const bool first_view = R8(w + kListInUse) == 0;
    const u32 n = first_view ? 15 : 14;
    for (u32 k = 1; k <= n; ++k) {
      lifted::LoopHead(c, 0x00262020);
      const u32 e = WorkBlock() + (first_view ? kGroup0 : kGroup3) + kElementBytes * (k - 1);
      if (static_cast<i32>(k) == RS16(WorkBlock() + kCursorLine)) {
        if (R8(e + 34) == 0) W8(e + 34, 1);
      } else {
        W8(e + 34, 0);
      }
    }
  }
  // 8, 9. The layout pass, the markers and their pulse.
  const u32 w = WorkBlock();
  const u32 n = R8(w + kListInUse) == 0 ? 15 : 14;
  const u32 l = LineList(w);
  LayOutLines(c, sp, n, l);
  StepMarkers(c, l);
}

// Draw pass 0 of the button assignment screen: the element boxes and texts of the four groups,
// the scroll-marker icons and the message window.
void F_00262500(lifted::Context& c) {
  Frame frame(c, kDrawPass0Frame);
  const u32 sp = frame.Sp();
  const u32 w = WorkBlock(), r = R32(game::kRecordWord);
  W32(sp + 16, R32(game::kTextColour));
  W32(sp + 20, R32(game::kTextColour + 4));
  W32(sp + 24, R32(game::kTextColour + 8));
  W32(sp + 32, 240);
  W32(sp + 36, 16);
  W32(sp + 40, 16);
  W32(sp + 48, w + kMessageWindow);
  W32(sp + 56, r + 512);
  const u32 list = LineList(w);
  for (u32 g = 0; g < 4; g = R32(sp + 60)) {
    lifted::LoopHead(c, 0x002625A0);
    const u32 count = kGroupCounts[g];
    W32(sp + 52, count);
    W32(sp + 60, g + 1);
    if (count == 0 || R8(list + 4) == 0) continue;
    u32 s = w + kGroupFirsts[g];
    for (u32 j = 0;; ++j, s += kElementBytes) {
      lifted::LoopHead(c, 0x00262678);
      if (OnScreen(s)) {
        CallArgs(c, game::kButtonScreenDrawPass0 + 8, game::kBoxDrawer, {s});
        W32(sp + 28, R32(s + 76));
        W32(sp + 44, R32(s + 76));
        const u32 x = R32(s + 16), width = R32(s + 24);
        const u32 y = FloatAdd(R32(s + 20), Imm(5.0f));
        const u32 centre = FloatAdd(x, FloatMul(width, Imm(0.5f)));
        const u32 left = FloatAdd(x, Imm(8.0f));
        switch (g) {
          case 0:
            if (j < count - 1) {
              DrawText(c, game::kButtonScreenDrawPass0 + 16, game::kCentred, R32(game::kLabels + 4 * (j + 1)), sp + 16,
                       centre, y, R32(0x00440358));
            } else {
              DrawText(c, game::kButtonScreenDrawPass0 + 24, game::kSmallText, R32(game::kLabels + 4 * (j + 1)),
                       sp + 16, left, y, R32(0x0044035C));
            }
            break;
          case 1: {
            const u32 block = R32(sp + 56);
            const u32 code = R16(block + 18 + 2 * j);
            const bool shared = j <= 13 && SharesCode(c, block, j);
            DrawText(c, game::kButtonScreenDrawPass0 + 32, game::kSmallText, R32(game::kFunctions + 4 * code),
                     shared ? sp + 32 : sp + 16, left, y, R32(0x00440360));
            break;
          }
          case 2: {
            const i32 index = RS16(w + kCaption);
            DrawText(c, game::kButtonScreenDrawPass0 + 40, game::kCentred,
                     R32(game::kLabels + 4 * static_cast<u32>(index)), sp + 16, centre, y, R32(0x00440364));
            break;
          }
          default:
            DrawText(c, game::kButtonScreenDrawPass0 + 48, game::kSmallText, R32(game::kFunctions + 4 * j), sp + 16,
                     left, y, R32(0x00440368));
            break;
        }
      }
      if (j + 1 >= count || R8(list + 4 * (j + 2)) == 0) break;
    }
  }
  const u32 w2 = WorkBlock();
  if (R8(w2 + kUpperShown) != 0) {
    Set(c, kA0, 0);
    CallFloats(c, game::kButtonScreenDrawPass0 + 56, game::kIcon, {Imm(252.0f), Imm(64.0f), R32(0x0044036C)});
  }
  if (R8(w2 + kLowerShown) != 0) {
    Set(c, kA0, 1);
    CallFloats(c, game::kButtonScreenDrawPass0 + 64, game::kIcon, {Imm(252.0f), Imm(364.0f), R32(0x00440370)});
  }
  if (R8(w2 + kMessageShown) != 0)
    CallArgs(c, game::kButtonScreenDrawPass0 + 72, game::kDrawPanel, {w2 + kMessageWindow});
}

// Draw pass 1 of the button assignment screen: the framed windows of the four groups, the two
// pulsing markers and the 18 pictures; v0 = the pictures' v0.
void F_002629B8(lifted::Context& c) {
  Frame frame(c, kDrawPass1Frame);
  const u32 w = WorkBlock();
  const u32 list = LineList(w);
  for (u32 g = 0; g < 4; ++g) {
    lifted::LoopHead(c, 0x00262A20);
    if (R8(list + 4) == 0) continue;
    for (u32 j = 0;; ++j) {
      lifted::LoopHead(c, 0x00262AC8);
      const u32 e = w + kGroupFirsts[g] + kElementBytes * j;
      if (OnScreen(e)) CallArgs(c, game::kButtonScreenDrawPass1 + 8, game::kFrameDrawer, {e});
      if (j + 1 >= kGroupCounts[g] || R8(list + 4 + 4 * (j + 1)) == 0) break;
    }
  }
  if (R8(w + kUpperShown) != 0) {
    const u32 active = R8(w + kActiveMarker);
    const u32 alpha = active == 0 || active == 1 ? R32(w + kMarkerAlpha) : Imm(28.0f);
    Set(c, kA0, 0);
    CallFloats(c, game::kButtonScreenDrawPass1 + 16, game::kMarker, {Imm(252.0f), Imm(64.0f), R32(0x00440374), alpha});
  }
  if (R8(w + kLowerShown) != 0) {
    const u32 active = R8(w + kActiveMarker);
    const u32 alpha = active == 0 || active == 2 ? R32(w + kMarkerAlpha) : Imm(28.0f);
    Set(c, kA0, 1);
    CallFloats(c, game::kButtonScreenDrawPass1 + 24, game::kMarker, {Imm(252.0f), Imm(364.0f), R32(0x00440378), alpha});
  }
  const i32 selected = R8(w + kListInUse) != 0 ? RS16(w + kCaption) : RS16(w + kCursorLine);
  CallArgs(c, game::kButtonScreenDrawPass1 + 32, game::kButtons,
           {static_cast<u32>(selected - 1), IntFromFloat(R32(w + kTextAlpha))});
}

// Opens (a1 = 1: state 0, delay 15) or closes (a1 = 2: state 2, delay 0) the element group a0.
void F_00262C40(lifted::Context& c) {
  const u32 w = WorkBlock();
  u32 first = 0, count = 0, head = 0;
  switch (static_cast<i64>(c.gpr[kA0])) {
    case 0: first = kGroup0, count = 15, head = 0x00262C98; break;
    case 1: first = kGroup1, count = 15, head = 0x00262CF0; break;
    case 2: first = kGroup2, count = 1, head = 0x00262D40; break;
    case 3: first = kGroup3, count = 15, head = 0x00262D90; break;
    default: return;
  }
  const u64 mode = c.gpr[kA1];
  for (u32 k = 0; k < count; ++k) {
    lifted::LoopHead(c, head);
    const u32 e = w + first + kElementBytes * k;
    if (mode == 2) {
      W8(e + kStateByte, 2);
      W8(e + kDelayByte, 0);
    } else if (mode == 1) {
      W8(e + kStateByte, 0);
      W8(e + kDelayByte, 15);
    }
  }
}

// The header panel's contents of the record summary screen: a0 = the panel's `MenuElement`.
void F_00262DC8(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kPanelFrame);
  const u32 sp = frame.Sp();
  KeptFloats kept(c, sp + 96, 4);
  if (R8(e + kStateByte) == 0) return;
  const u32 p = GifPacketStart();
  WriteMenuGsHead(p, 0x48, 0x8007908621412B30ull);
  W32(p + 80, 0x8002);
  W32(p + 84, 0x30AB4000);
  W32(p + 88, 0x513);
  W32(p + 92, 0);
  PutColour(sp, R32(e + 76));
  const u32 depth = R32(kPanelDepth);
  const u32 width = FloatFromInt(R32(game::kIconSetup + 8)), height = FloatFromInt(R32(game::kIconSetup + 12));
  PutArgs(c, {p + 96, game::kIconSetup, sp});
  CallFloats(c, game::kPanelDrawer + 8, game::kSpriteWriter,
             {FloatAdd(R32(e + 0), Imm(8.0f)), FloatAdd(R32(e + 4), Imm(5.0f)), width, height, depth});
  CallArgs(c, game::kPanelDrawer + 16, game::kSender, {Lo(c, kV0)});
  const u32 number = R32(R32(game::kRecordWord));
  CallArgs(c, game::kPanelDrawer + 24, game::kSprintf, {sp + 16, kNumberFormat, number});
  const u32 x = FloatAdd(FloatAdd(R32(e + 16), Imm(216.0f)), Imm(84.0f));
  const u32 y = FloatAdd(R32(e + 20), Imm(5.0f));
  DrawText(c, game::kPanelDrawer + 32, game::kFont1Right, sp + 16, sp, x, y, depth);
  DrawText(c, game::kPanelDrawer + 40, game::kTitleText, kPanelText, sp, x, FloatAdd(y, Imm(5.0f)), depth);
}

// The first summary box's texts: a0 = the box's `MenuBoxElement`.
void F_00262FE0(lifted::Context& c) {
  DrawFourRowBox(c, {0x00262FE0, 0x00263088, 0x004281B8, 0x00440380, 0x00440384, 12, 14});
}

// The second summary box's texts: a0 = the box's `MenuBoxElement`.
void F_00263258(lifted::Context& c) {
  DrawFourRowBox(c, {0x00263258, 0x00263300, 0x004281C8, 0x00440388, 0x0044038C, 16, 18});
}

// The third summary box's text (the count and its percentage of 66): a0 = the box's
// `MenuBoxElement`.
void F_002634D0(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, kCountFrame);
  const u32 sp = frame.Sp();
  if (R8(e + kStateByte) == 0) return;
  PutColour(sp, R32(e + 60));
  lifted::LoopHead(c, kCountHead);
  const u32 y = FloatAdd(R32(e + 20), Imm(4.0f));
  DrawText(c, game::kCountBox + 8, game::kTitleText, R32(kCountLabels), sp, FloatAdd(R32(e + 16), Imm(8.0f)), y,
           R32(0x00440390));
  u32 n = R32(R32(game::kRecordWord) + 24);
  for (u32 k = 0; k < kFlagCount; ++k) {
    lifted::LoopHead(c, kFlagHead);
    if ((R8(game::kFlagBytes + k) & 2) != 0) ++n;
  }
  const i32 percent = static_cast<i32>(n * 100u) / 66;
  CallArgs(c, game::kCountBox + 16, game::kSprintf, {sp + 16, kCountFormat, static_cast<u32>(percent), n});
  const u32 right = FloatSub(FloatAdd(R32(e + 16), R32(e + 24)), Imm(8.0f));
  DrawText(c, game::kCountBox + 24, game::kRightText, sp + 16, sp, right, y, R32(0x00440394));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00260ED8, F_00260ED8, nullptr, 1260},
    {0x002613C8, F_002613C8, nullptr, 388},
    {0x00261550, F_00261550, nullptr, 8},
    {0x00261558, F_00261558, nullptr, 1304},
    {0x00261A70, F_00261A70, nullptr, 120},
    {0x00261AE8, F_00261AE8, nullptr, 2584},
    {0x00262500, F_00262500, nullptr, 1208},
    {0x002629B8, F_002629B8, nullptr, 648},
    {0x00262C40, F_00262C40, nullptr, 392},
    {0x00262DC8, F_00262DC8, nullptr, 536},
    {0x00262FE0, F_00262FE0, nullptr, 632},
    {0x00263258, F_00263258, nullptr, 632},
    {0x002634D0, F_002634D0, nullptr, 456},
};
// clang-format on
