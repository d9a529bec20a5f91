// The two machine-screen submenus' state machine, guest 0x265598 up to 0x267b20: submenu A's set-up,
// state driver, draw step and load step, its page 1 (prepare, window schedule, run routine, the
// box and label draw and the frame draw), page 2 (prepare, window, run routine over the eleven
// ticked rows, the draw of boxes, labels and cross-fading help texts, the frame draw) and
// page 3 (prepare, windows, run routine over the seven items, item draw and frame draw), the panel
// draw and panel animation step; submenu B's set-up, state driver, draw step, load step, page
// prepare and every-frame window routine.
//
// How these functions are written:
//  - SubmenuAWorkArea is reached through the word 0x441164 and SubmenuBWorkArea through 0x441170,
//    read again before each access; the two drivers, draw steps and load steps are one routine
//    each on the submenu's own addresses. The submenu settings record is the word 0x441120.
//  - The draw routines that hand a colour quadword to the text drawers keep it at the base of
//    their 16-byte frame. The shared closing start of page 1 has one call site.
//  - Every loop charges one unit a pass at the routine's entry (the window schedules one per
//    step, the element loops one per element, submenu B's prepare one per buffer, one per element
//    record and one per layer slot). The eleven highlight levels that page 2's prepare clears are
//    written as eleven stores, not charged.
//  - The set-ups end in a jump to the key-repeat timing routine, the draw step of submenu A in a
//    jump to the panel draw and the panel draw in one to the HUD text screen, each with the frame
//    given back.
//  - At each page routine call of a driver, v0 holds the routine's own address (at the
//    every-frame call the page entry's address), as does a0 at a draw step's call.
//  - The page tables' slots are game data: a driver or draw step that finds 0 in a slot it calls
//    (prepare +4, every frame +8, run +12, draw +16 or +20) stops the run
//    (lifted::UnknownCase with the slot's offset as the case), what the game does then not being
//    known.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Work areas, their pointer words and the words the submenus share.
constexpr u32 kAFlag = 0x00441160, kBFlag = 0x0044116C;
constexpr u32 kABlock = 0x00440B9C, kBBlock = 0x00440B98, kAEnd = 0x00441640;
constexpr u32 kASize = 5568, kBSize = 11616;
constexpr u32 kATable = 0x00428798, kBTable = 0x00428800, kACounts = 0x00428700, kBCounts = 0x004287F8;
// Driver state fields.
constexpr u32 kPage = 0, kRequested = 1, kReady = 2, kClosing = 3, kLeave = 4, kChosen = 5, kLoaded = 6;
constexpr u32 kPrepares = 7, kWaitRead = 8, kFrames = 12, kPanelOpen = 16, kFilePending = 18, kRuns = 20;
constexpr u32 kPageFrames = 24;
// Element fields.
constexpr u32 kPhase = 32, kDone = 33, kHighlight = 34, kDelay = 35, kAlpha = 76, kElementBytes = 160;
// Submenu A's pages.
constexpr u32 kPanel = 32, kCursor0 = 192, kCursor1 = 194, kShown1 = 200, kLock1 = 201, kEntries = 208;
constexpr u32 kRowCursor0 = 528, kRowCursor1 = 530, kShown2 = 536, kLock2 = 537, kRows = 544, kTicks = 2304;
constexpr u32 kPulse = 4064, kPulseState = 4098, kExtra = 4224, kLevels = 4384;
constexpr u32 kItemCursor0 = 4432, kItemCursor1 = 4434, kShown3 = 4440, kLock3 = 4441, kItems = 4448;
// Submenu B's page.
constexpr u32 kBCursor0 = 32, kBCursor1 = 34, kBWide = 42, kBRecreate = 43, kBData = 52, kBFirstNode = 56;
constexpr u32 kBGroup = 60, kBElements = 64, kBSlots = 10304, kBMark = 11424;
// Game data.
constexpr u32 kEntryTexts = 0x00428710, kRowTexts = 0x00428718, kRowNotes = 0x00428768, kItemTexts = 0x00428748;
constexpr u32 kEntryDepth = 0x004403AC, kRowDepth = 0x004403B0, kNoteDepth = 0x004403B4, kItemDepth = 0x004403B8;
// Pad bits.
constexpr u64 kPadUp = 0x10, kPadDown = 0x40, kPadConfirm = 0x20000000, kPadCancel = 0x40000000;
// The routines.
constexpr u32 kALoad = 0x00265978;
constexpr u32 kBSetup = 0x00267480;
constexpr u32 kBLoad = 0x002677F8;

u32 AWork() { return R32(game::kAWork); }

// One submenu's addresses for the shared driver, draw step and load step.
struct Submenu {
  u32 driver, flag, work, setup, table, counts, draw, load, file, destination;
};
constexpr Submenu kA{game::kSubmenuADriver, kAFlag, game::kAWork, game::kSubmenuASetUp, kATable, kACounts,
                     game::kSubmenuADraw,   kALoad, 1996,         game::kLoadBufferWord};
constexpr Submenu kB{game::kSubmenuBDriver,
                     kBFlag,
                     game::kWorkPointer,
                     kBSetup,
                     kBTable,
                     kBCounts,
                     game::kSubmenuBDraw,
                     kBLoad,
                     1997,
                     game::kBEnd};

// The routine word at slot of the current page's entry, stopping on a slot of 0.
u32 Slot(const Submenu& s, u32 routine, u32 slot) {
  const u32 w = R32(s.work);
  const u32 target = R32(s.table + 24 * R8(w + kPage) + slot);
  if (target == 0) lifted::UnknownCase(routine, slot);
  return target;
}

// The state driver, one frame.
void Driver(Context& c, const Submenu& s) {
  Frame frame(c, 16);
  const auto w = [&s] { return R32(s.work); };
  const auto entry = [&s, &w] { return s.table + 24 * R8(w() + kPage); };
  const auto count_up = [](u32 a) {
    if (R32(a) != 0xFFFFFFFFu) W32(a, R32(a) + 1);
  };
  if (R32(s.flag) == 0) {
    CallFrom(c, s.driver + 8, s.setup);
    W32(s.flag, 1);
  }
  if (R8(w() + kRequested) != R8(w() + kPage)) {
    W8(w() + kPage, R8(w() + kRequested));
    W8(w() + kReady, 0);
    W8(w() + kClosing, 0);
    W32(w() + kRuns, 0);
    W32(w() + kPageFrames, 0);
    W8(w() + kLeave, 0);
    W8(w() + kLoaded, 0);
    W8(w() + kPrepares, 0);
    W8(w() + kWaitRead, 0);
  }
  const auto run = [&] {
    const u32 target = Slot(s, s.driver, 12);
    Set(c, kV0, target);
    CallArgs(c, s.driver + 48, target, {w()});
    W8(w() + kRequested, Lo(c, kV0) & 0xFF);
    count_up(w() + kRuns);
  };
  const auto finish = [&] {
    W32(w() + kFrames, R32(w() + kFrames) + 1);
    Set(c, kV0, R32(w() + kFrames));
    Set(c, kV1, w());
  };
  if (R8(w() + kPage) == 0) return finish();
  const u32 every = Slot(s, s.driver, 8);
  Set(c, kV0, entry());
  CallFrom(c, s.driver + 16, every);
  count_up(w() + kPageFrames);
  if (R8(w() + kReady) != 0) {
    run();
    return finish();
  }
  if (R8(w() + kLoaded) == 0) {
    const u32 load = R32(entry());
    if (load != 0) {
      Set(c, kV0, load);
      CallArgs(c, s.driver + 24, load, {w()});
      W8(w() + kWaitRead, Lo(c, kV0) & 0xFF);
    }
    W8(w() + kLoaded, 1);
    return finish();
  }
  if (R8(w() + kWaitRead) != 0) {
    Set(c, kV0, game::kPoll);
    CallFrom(c, s.driver + 32, game::kPoll);
    if (R32(game::kReadDone) == 0) return finish();
  }
  const u32 prepare = Slot(s, s.driver, 4);
  Set(c, kV0, prepare);
  CallFrom(c, s.driver + 40, prepare);
  W8(w() + kReady, Lo(c, kV0) & 0xFF);
  const u32 prepares = (R8(w() + kPrepares) + 1) & 0xFF;
  W8(w() + kPrepares, prepares);
  if (static_cast<i32>(prepares) < RS32(s.counts + 4 * R8(w() + kPage))) W8(w() + kLoaded, 0);
  if (R8(w() + kReady) == 0) return finish();
  run();
  finish();
}

// The draw step's page part: the page's draw routine of the pass, when the page is drawn.
void DrawPage(Context& c, const Submenu& s) {
  W32(game::kFieldWord, Lo(c, kA1));
  const u32 w = R32(s.work);
  const u32 p = R8(w + kPage);
  if (p == 0 || R8(w + kReady) == 0 || R8(w + kLoaded) == 0) return;
  const u32 target = Slot(s, s.draw, Lo(c, kA0) == 0 ? 16 : 20);
  CallArgs(c, s.draw + 8, target, {target, p});
}

// The load step: the background read of the submenu's file while it is pending.
void LoadStep(Context& c, const Submenu& s) {
  Frame frame(c, 16);
  if (R8(R32(s.work) + kFilePending) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, s.load + 8, game::kReadFile, {s.file, R32(s.destination), 0, 0});
  Set(c, kV0, 1);
}

// The set-ups' last part: controller 1's key repeat, and the default timing of repeat slots 0-5,
// the last through a jump.
void RepeatTiming(Context& c, Frame& frame, u32 site) {
  CallArgs(c, site, game::kInputPort, {1});
  for (u32 mask = 1; mask < 0x20; mask <<= 1) {
    site += 8;
    CallArgs(c, site, game::kSetKeyRepeat, {mask, 0xFFFFFFFFu, 0xFFFFFFFFu});
  }
  PutArgs(c, {0x20, 0xFFFFFFFFu, 0xFFFFFFFFu});
  frame.Leave();
  lifted::TailCall(c, game::kSetKeyRepeat);
}

// F_0024C8A0 on element e: rectangle and f16, first and second colour, start delay.
void InitElement(Context& c, u32 site, u32 e, u32 x, u32 y, u32 width, u32 height,
                 std::initializer_list<u32> colours) {
  c.fpr[12] = x;
  c.fpr[13] = y;
  c.fpr[14] = width;
  c.fpr[15] = height;
  c.fpr[16] = Imm(4.0f);
  PutArgs(c, {e});
  unsigned r = 0;
  for (u32 v : colours) {
    Set(c, r < 3 ? kA1 + r : kT0 + r - 3, v);
    ++r;
  }
  CallFrom(c, site, game::kElementInit);
}

// Records 0 and 1 of submenu A as pages 2 and 3 leave them.
void WritePageLayouts() {
  const u32 p = R32(game::kALayouts);
  WriteWindowLayout(p, Imm(164.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  WriteWindowLayout(p + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
}

// The every-frame window schedule of submenu A's pages: 32 steps, step j due at page frame count
// 5 + 3j; record 0's window at step 0, record 1's at step `second` (none when 0).
void WindowSchedule(Context& c, u32 entry, u32 second) {
  Frame frame(c, 16);
  if (R8(AWork() + kClosing) != 0) {
    Set(c, kV0, AWork());
    Set(c, kV1, R8(AWork() + kClosing));
    return;
  }
  u32 count = 0;
  for (u32 j = 0; j < 32; ++j) {
    lifted::LoopHead(c, entry);
    count = R32(AWork() + kPageFrames);
    if (count != 5 + 3 * j) continue;
    if (j == 0) CallArgs(c, entry + 8, game::kWindow, {R32(game::kALayouts)});
    if (second != 0 && j == second) CallArgs(c, entry + 16, game::kWindow, {R32(game::kALayouts) + 80});
  }
  Set(c, kV0, 0);
  Set(c, kV1, count);
}

// A page's boxes with their small-font labels: n elements from `first`, label texts from the word
// table `texts`, label depth the float at `depth`; the colour quadword at the frame's base.
void DrawBoxesAndLabels(Context& c, u32 entry, u32 first, u32 n, u32 texts, u32 depth) {
  Frame frame(c, 16);
  const u32 colour = frame.Sp();
  for (u32 k = 0; k < 3; ++k) W32(colour + 4 * k, R32(game::kTextColour + 4 * k));
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    CallArgs(c, entry + 8, game::kBoxDrawer, {AWork() + first + kElementBytes * k});
    const u32 e = AWork() + first + kElementBytes * k;
    const u32 y = R32(e + 20), x = R32(e + 16);
    W32(colour + 12, R32(e + kAlpha));
    c.fpr[12] = FloatAdd(x, Imm(8.0f));
    c.fpr[13] = FloatAdd(y, Imm(5.0f));
    c.fpr[14] = R32(depth);
    CallArgs(c, entry + 16, game::kSmallText, {R32(texts + 4 * k), 255, colour});
  }
}

// A page's element frames: n elements from `first`.
void DrawFrames(Context& c, u32 entry, u32 first, u32 n) {
  Frame frame(c, 16);
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    CallArgs(c, entry + 8, game::kFrameDrawer, {AWork() + first + kElementBytes * k});
  }
}

// The highlight of a list: the element under the 1-based cursor starts its pulse when it has none,
// every other element gets none.
void Highlight(Context& c, u32 entry, u32 first, u32 n, u32 cursor1) {
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    const u32 e = AWork() + first + kElementBytes * k;
    if (RS16(AWork() + cursor1) == static_cast<i32>(k + 1)) {
      if (R8(e + kHighlight) == 0) W8(e + kHighlight, 1);
    } else {
      W8(e + kHighlight, 0);
    }
  }
}

// Animation passes over n elements from `first` at one call site. Before: count those found shown
// and arrived before their step. After: count those gone (phase 2, done) after their step.
u32 CountArrivedThenAnimate(Context& c, u32 entry, u32 site, u32 first, u32 n) {
  u32 count = 0;
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    const u32 e = AWork() + first + kElementBytes * k;
    if (R8(e + kPhase) == 1 && R8(e + kDone) != 0) ++count;
    CallArgs(c, site, game::kAnimate, {e});
  }
  return count;
}
u32 AnimateThenCountGone(Context& c, u32 entry, u32 site, u32 first, u32 n) {
  u32 count = 0;
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    CallArgs(c, site, game::kAnimate, {AWork() + first + kElementBytes * k});
    const u32 e = AWork() + first + kElementBytes * k;
    if (R8(e + kPhase) == 2 && R8(e + kDone) != 0) ++count;
  }
  return count;
}
u32 AnimateThenCountArrived(Context& c, u32 entry, u32 site, u32 first, u32 n) {
  u32 count = 0;
  for (u32 k = 0; k < n; ++k) {
    lifted::LoopHead(c, entry);
    CallArgs(c, site, game::kAnimate, {AWork() + first + kElementBytes * k});
    const u32 e = AWork() + first + kElementBytes * k;
    if (R8(e + kPhase) == 1 && R8(e + kDone) != 0) ++count;
  }
  return count;
}

// The closing counter raised by one, stopping at 255; the raised value.
u32 RaiseClosing() {
  const u32 b = R8(AWork() + kClosing);
  if (b < 255) W8(AWork() + kClosing, b + 1);
  return R8(AWork() + kClosing);
}

}  // namespace

// ---- submenu A: set-up, driver, draw step, load step ----

// Set-up of submenu A: the work area cleared and laid out, the panel element, menu layout 7 and
// the key-repeat timing.
void F_00265598(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w = R32(kABlock);
  W32(kAEnd, w + kASize);
  W32(game::kAWork, w);
  CallArgs(c, game::kSubmenuASetUp + 8, game::kZeroFill, {w, kASize / 4});
  W8(AWork() + kPage, 0);
  W8(AWork() + kRequested, 1);
  W8(AWork() + kFilePending, 1);
  W32(AWork() + kFrames, 0);
  W8(AWork() + kPanelOpen, 0);
  W16(AWork() + kCursor1, 1);
  W16(AWork() + kCursor0, 0);
  InitElement(c, game::kSubmenuASetUp + 16, AWork() + kPanel, Imm(256.0f), Imm(80.0f), Imm(344.0f), Imm(248.0f),
              {5, 125, 150, 255, 134, 45, 3});
  W32(game::kMenuWordE4, 7);
  W32(game::kSignal, 1);
  RepeatTiming(c, frame, game::kSubmenuASetUp + 24);
}

// Submenu A's state driver, once a frame. v0 = the new frame count, v1 = the work area.
void F_002656C8(lifted::Context& c) { Driver(c, kA); }

// Submenu A's draw step: a0 = pass, a1 = field flag; the page's draw routine of the pass, then the
// panel draw (a jump).
void F_002658F0(lifted::Context& c) {
  Frame frame(c, 16);
  DrawPage(c, kA);
  frame.Leave();
  lifted::TailCall(c, game::kSubmenuAPanelDraw);
}

// Submenu A's load step: the read of file 1996 into the load buffer while the file is pending.
void F_00265978(lifted::Context& c) { LoadStep(c, kA); }

// ---- submenu A, page 1 ----

// Page 1's prepare: the pictures taken over once, the two entries set up, the other pages' cursors
// and the input reset. v0 = 1.
void F_002659B8(lifted::Context& c) {
  Frame frame(c, 16);
  if (R8(AWork() + kFilePending) != 0) {
    W8(AWork() + kFilePending, 0);
    CallArgs(c, game::kSubmenuAPage1Prepare + 8, game::kPictureUpload, {R32(game::kLoadBufferWord)});
    CallArgs(c, game::kSubmenuAPage1Prepare + 16, game::kPictureUpload, {R32(game::kLoadBufferWord) + 66592});
  }
  u32 y = Imm(56.0f), delay = 3;
  for (u32 e = AWork() + kEntries; e != AWork() + kEntries + 2 * kElementBytes; e += kElementBytes) {
    lifted::LoopHead(c, game::kSubmenuAPage1Prepare);
    const u32 at = y;
    y = FloatAdd(y, Imm(30.0f));
    InitElement(c, game::kSubmenuAPage1Prepare + 24, e, Imm(16.0f), at, Imm(180.0f), Imm(24.0f),
                {5, 125, 150, 255, 134, 45, delay});
    delay += 3;
  }
  W8(AWork() + kChosen, 0);
  W8(AWork() + kShown1, 0);
  W8(AWork() + kLock1, 1);
  W16(AWork() + kItemCursor1, 1);
  W16(AWork() + kRowCursor0, 0);
  W16(AWork() + kRowCursor1, 1);
  W16(AWork() + kItemCursor0, 0);
  CallArgs(c, game::kSubmenuAPage1Prepare + 32, game::kInputReset, {0});
  Set(c, kV0, 1);
}

// Page 1's every-frame routine: windows from records 0 and 1 at page frame counts 5 and 11.
void F_00265AE8(lifted::Context& c) { WindowSchedule(c, game::kSubmenuAPage1Windows, 2); }

// Page 1's run routine: the two-entry cursor, confirm to page 2 or 3, cancel to leave, the
// entries' and the panel's animation and the closing. v0 = the page requested.
void F_00265B88(lifted::Context& c) {
  Frame frame(c, 16);
  const auto closing_start = [&c] {
    for (u32 k = 0; k < 2; ++k) {
      lifted::LoopHead(c, game::kSubmenuAPage1Run);
      W8(AWork() + kEntries + kElementBytes * k + kPhase, 2);
      W8(AWork() + kEntries + kElementBytes * k + kDelay, 0);
    }
    CallArgs(c, game::kSubmenuAPage1Run + 72, game::kCloseWindows, {10, 11});
    W8(AWork() + kClosing, 1);
    Set(c, kV0, R8(AWork() + kPage));
  };
  if (R8(AWork() + kClosing) != 0) {
    const u32 closing = RaiseClosing();
    u32 count = AnimateThenCountGone(c, game::kSubmenuAPage1Run, game::kSubmenuAPage1Run + 56, kEntries, 2);
    CallArgs(c, game::kSubmenuAPage1Run + 64, game::kAnimate, {AWork() + kPanel});
    if (R8(AWork() + kPanel + kPhase) == 2 && R8(AWork() + kPanel + kDone) != 0) ++count;
    if (closing > 15) {
      if (R8(AWork() + kChosen) != 0 && count == 2) {
        Set(c, kV0, R8(AWork() + kChosen));
        return;
      }
      if (R8(AWork() + kChosen) == 0 && count == 3) W8(AWork() + kLeave, 1);
    }
    Set(c, kV0, R8(AWork() + kPage));
    return;
  }
  const auto toggle = [&c](u32 site) {
    PlaySound(c, site, 1001);
    const i32 r = RS16(AWork() + kCursor1) % 2;
    W16(AWork() + kCursor0, static_cast<u32>(r));
    W16(AWork() + kCursor1, static_cast<u32>(r + 1));
  };
  if (R8(AWork() + kLock1) == 0) {
    if (MenuPadHas(kPadUp)) toggle(game::kSubmenuAPage1Run + 8);
    if (MenuPadHas(kPadDown)) toggle(game::kSubmenuAPage1Run + 16);
    if (MenuPadHas(kPadConfirm)) {
      PlaySound(c, game::kSubmenuAPage1Run + 24, 1002);
      const i32 cursor = RS16(AWork() + kCursor1);
      if (cursor == 1) W8(AWork() + kChosen, 2);
      else if (cursor == 2) W8(AWork() + kChosen, 3);
      closing_start();
      return;
    }
  }
  if (R32(AWork() + kRuns) > 15 && MenuPadHas(kPadCancel)) {
    PlaySound(c, game::kSubmenuAPage1Run + 32, 1003);
    W8(AWork() + kPanel + kPhase, 2);
    W8(AWork() + kPanel + kDelay, 0);
    closing_start();
    return;
  }
  Highlight(c, game::kSubmenuAPage1Run, kEntries, 2, kCursor1);
  const u32 count = CountArrivedThenAnimate(c, game::kSubmenuAPage1Run, game::kSubmenuAPage1Run + 40, kEntries, 2);
  W8(AWork() + kLock1, count != 2 ? 1 : 0);
  W8(AWork() + kShown1, 0);
  if (count == 2) W8(AWork() + kShown1, 1);
  CallFrom(c, game::kSubmenuAPage1Run + 48, game::kSubmenuAPanelStep);
  Set(c, kV0, R8(AWork() + kPage));
}

// Page 1's first draw routine: the two entry boxes with their labels.
void F_00265F08(lifted::Context& c) {
  DrawBoxesAndLabels(c, game::kSubmenuAPage1Draw, kEntries, 2, kEntryTexts, kEntryDepth);
}

// Page 1's second draw routine: the two entries' frames.
void F_00265FE0(lifted::Context& c) { DrawFrames(c, game::kSubmenuAPage1Frames, kEntries, 2); }

// A page routine that only answers 1.
void F_00266028(lifted::Context& c) { Set(c, kV0, 1); }

// ---- submenu A, page 2 ----

// Page 2's prepare: window record 0, the eleven rows' label and tick boxes, the pulse source, the
// help box, the flags and levels, and the input reset. v0 = 1.
void F_00266030(lifted::Context& c) {
  Frame frame(c, 16);
  WriteWindowLayout(R32(game::kALayouts), Imm(164.0f), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  u32 y = Imm(56.0f);
  for (u32 i = 0; i < 11; ++i) {
    lifted::LoopHead(c, game::kSubmenuAPage2Prepare);
    InitElement(c, game::kSubmenuAPage2Prepare + 8, AWork() + kRows + kElementBytes * i, Imm(16.0f), y, Imm(180.0f),
                Imm(24.0f), {5, 125, 150, 255, 134, 45, 3 + 3 * i});
    y = FloatAdd(y, Imm(30.0f));
  }
  y = Imm(56.0f);
  for (u32 k = 0; k < 12; ++k) {
    lifted::LoopHead(c, game::kSubmenuAPage2Prepare);
    InitElement(c, game::kSubmenuAPage2Prepare + 16, AWork() + kTicks + kElementBytes * k, Imm(200.0f), y, Imm(24.0f),
                Imm(24.0f), {2, 99, 119, 255, 134, 45, 3 + 3 * k});
    y = FloatAdd(y, Imm(30.0f));
  }
  InitElement(c, game::kSubmenuAPage2Prepare + 24, AWork() + kExtra, Imm(16.0f), Imm(396.0f), Imm(608.0f), Imm(32.0f),
              {5, 125, 150, 255, 134, 45, 39});
  W8(AWork() + kChosen, 0);
  W8(AWork() + kShown2, 0);
  W8(AWork() + kLock2, 1);
  for (u32 i = 0; i < 11; ++i) W32(AWork() + kLevels + 4 * i, 0);
  CallArgs(c, game::kSubmenuAPage2Prepare + 32, game::kInputReset, {0});
  Set(c, kV0, 1);
}

// Page 2's every-frame routine: the window from record 0 at page frame count 5.
void F_002662D8(lifted::Context& c) { WindowSchedule(c, game::kSubmenuAPage2Windows, 0); }

// Page 2's run routine: the wrapping cursor over eleven rows, the tick toggle, cancel, the
// animation of rows, ticks, pulse source and help box, the highlight levels, and the
// hand-over to page 1. v0 = the page requested.
void F_00266348(lifted::Context& c) {
  Frame frame(c, 16);
  if (R8(AWork() + kClosing) != 0) {
    const u32 closing = RaiseClosing();
    u32 count = AnimateThenCountGone(c, game::kSubmenuAPage2Run, game::kSubmenuAPage2Run + 8, kRows, 11);
    count += AnimateThenCountGone(c, game::kSubmenuAPage2Run, game::kSubmenuAPage2Run + 16, kTicks, 11);
    CallArgs(c, game::kSubmenuAPage2Run + 24, game::kAnimate, {AWork() + kExtra});
    for (u32 i = 0; i < 11; ++i) {
      lifted::LoopHead(c, game::kSubmenuAPage2Run);
      c.fpr[12] = 0;
      c.fpr[13] = Imm(16.0f);
      CallArgs(c, game::kSubmenuAPage2Run + 32, game::kMoveToward, {AWork() + kLevels + 4 * i});
    }
    if (count / 2 == 11 && closing >= 16) {
      WritePageLayouts();
      Set(c, kV0, 1);
      return;
    }
    Set(c, kV0, R8(AWork() + kPage));
    return;
  }
  const auto move = [&c](u32 site, i32 step) {
    PlaySound(c, site, 1001);
    const i32 n = (RS16(AWork() + kRowCursor1) + step) % 11;
    W16(AWork() + kRowCursor0, static_cast<u32>(n));
    W16(AWork() + kRowCursor1, static_cast<u32>(n + 1));
  };
  if (R8(AWork() + kLock2) == 0) {
    if (MenuPadHas(kPadUp)) move(game::kSubmenuAPage2Run + 40, 9);
    if (MenuPadHas(kPadDown)) move(game::kSubmenuAPage2Run + 48, 0);
    if (MenuPadHas(kPadConfirm)) {
      PlaySound(c, game::kSubmenuAPage2Run + 56, 1002);
      const u32 bit = static_cast<u32>(RS16(AWork() + kRowCursor1) - 1) & 31;
      const u32 s = R32(game::kSettings);
      W32(s + 28, R32(s + 28) ^ (1u << bit));
    }
  }
  if (R32(AWork() + kRuns) > 15 && MenuPadHas(kPadCancel)) {
    PlaySound(c, game::kSubmenuAPage2Run + 64, 1003);
    for (u32 i = 0; i < 11; ++i) {
      lifted::LoopHead(c, game::kSubmenuAPage2Run);
      W8(AWork() + kRows + kElementBytes * i + kDelay, 0);
      W8(AWork() + kRows + kElementBytes * i + kPhase, 2);
    }
    for (u32 i = 0; i < 11; ++i) {
      lifted::LoopHead(c, game::kSubmenuAPage2Run);
      W8(AWork() + kTicks + kElementBytes * i + kPhase, 2);
      W8(AWork() + kTicks + kElementBytes * i + kDelay, 0);
    }
    W8(AWork() + kExtra + kDelay, 0);
    W8(AWork() + kExtra + kPhase, 2);
    CallArgs(c, game::kSubmenuAPage2Run + 72, game::kCloseWindows, {10, 11});
    W8(AWork() + kClosing, 1);
    Set(c, kV0, R8(AWork() + kPage));
    return;
  }
  Highlight(c, game::kSubmenuAPage2Run, kRows, 11, kRowCursor1);
  u32 count = AnimateThenCountArrived(c, game::kSubmenuAPage2Run, game::kSubmenuAPage2Run + 80, kRows, 11);
  if (R8(AWork() + kPulseState) == 0) W8(AWork() + kPulseState, 1);
  for (u32 k = 0; k < 12; ++k) {
    lifted::LoopHead(c, game::kSubmenuAPage2Run);
    CallArgs(c, game::kSubmenuAPage2Run + 88, game::kAnimate, {AWork() + kTicks + kElementBytes * k});
    if (k > 10) continue;
    const u32 e = AWork() + kTicks + kElementBytes * k;
    if ((R32(R32(game::kSettings) + 28) >> k & 1) != 0) {
      W32(e + 80, 255);
      W32(e + 84, 255);
      W32(e + 88, 255);
      W8(e + kHighlight, R8(AWork() + kPulseState));
    } else {
      W8(e + kHighlight, 0);
      W32(e + 80, 2);
      W32(e + 84, 99);
      W32(e + 88, 119);
    }
  }
  CallArgs(c, game::kSubmenuAPage2Run + 96, game::kAnimate, {AWork() + kExtra});
  if (R8(AWork() + kExtra + kPhase) == 1 && R8(AWork() + kExtra + kDone) != 0) {
    for (u32 i = 0; i < 11; ++i) {
      lifted::LoopHead(c, game::kSubmenuAPage2Run);
      c.fpr[12] = static_cast<i32>(i) == RS16(AWork() + kRowCursor0) ? Imm(128.0f) : 0;
      c.fpr[13] = Imm(16.0f);
      CallArgs(c, game::kSubmenuAPage2Run + 104, game::kMoveToward, {AWork() + kLevels + 4 * i});
    }
    ++count;
  }
  W8(AWork() + kLock2, count != 12 ? 1 : 0);
  W8(AWork() + kShown2, 0);
  if (count == 12) W8(AWork() + kShown2, 1);
  CallFrom(c, game::kSubmenuAPage2Run + 112, game::kSubmenuAPanelStep);
  Set(c, kV0, R8(AWork() + kPage));
}

// Page 2's first draw routine: label boxes with labels, tick boxes, the help box and the
// eleven help texts faded by their highlight levels. v0 = 0.
void F_002669B8(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 colour = frame.Sp();
  for (u32 k = 0; k < 3; ++k) W32(colour + 4 * k, R32(game::kTextColour + 4 * k));
  for (u32 i = 0; i < 11; ++i) {
    lifted::LoopHead(c, game::kSubmenuAPage2Draw);
    CallArgs(c, game::kSubmenuAPage2Draw + 8, game::kBoxDrawer, {AWork() + kRows + kElementBytes * i});
    const u32 e = AWork() + kRows + kElementBytes * i;
    W32(colour + 12, R32(e + kAlpha));
    c.fpr[12] = FloatAdd(R32(e + 16), Imm(8.0f));
    c.fpr[13] = FloatAdd(R32(e + 20), Imm(5.0f));
    c.fpr[14] = R32(kRowDepth);
    CallArgs(c, game::kSubmenuAPage2Draw + 16, game::kSmallText, {R32(kRowTexts + 4 * i), 255, colour});
    CallArgs(c, game::kSubmenuAPage2Draw + 24, game::kBoxDrawer, {AWork() + kTicks + kElementBytes * i});
  }
  CallArgs(c, game::kSubmenuAPage2Draw + 32, game::kBoxDrawer, {AWork() + kExtra});
  for (u32 k = 0; k < 3; ++k) W32(colour + 4 * k, R32(game::kListColours + 4 * k));
  for (u32 i = 0; i < 11; ++i) {
    lifted::LoopHead(c, game::kSubmenuAPage2Draw);
    const u32 x = AWork() + kExtra;
    const i32 n = static_cast<i32>(IntFromFloat(R32(AWork() + kLevels + 4 * i)));
    const i32 alpha = RS32(x + kAlpha) < n ? RS32(x + kAlpha) : n;
    W32(colour + 12, static_cast<u32>(alpha));
    c.fpr[12] = FloatAdd(R32(x + 16), Imm(16.0f));
    c.fpr[13] = FloatAdd(R32(x + 20), Imm(4.0f));
    c.fpr[14] = R32(kNoteDepth);
    CallArgs(c, game::kSubmenuAPage2Draw + 40, game::kTextPicture, {R32(kRowNotes + 4 * i), 255, 1, colour});
  }
  Set(c, kV0, 0);
}

// Page 2's second draw routine: the frames of each row's label box and tick box.
void F_00266B60(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 i = 0; i < 11; ++i) {
    lifted::LoopHead(c, game::kSubmenuAPage2Frames);
    CallArgs(c, game::kSubmenuAPage2Frames + 8, game::kFrameDrawer, {AWork() + kRows + kElementBytes * i});
    CallArgs(c, game::kSubmenuAPage2Frames + 16, game::kFrameDrawer, {AWork() + kTicks + kElementBytes * i});
  }
}

// A page routine that only answers 1.
void F_00266BC0(lifted::Context& c) { Set(c, kV0, 1); }

// ---- submenu A, page 3 ----

// Page 3's prepare: window records 0 and 1, the seven items, the flags and the input reset. v0 = 1.
void F_00266BC8(lifted::Context& c) {
  Frame frame(c, 16);
  WritePageLayouts();
  u32 y = Imm(56.0f), delay = 3;
  for (u32 e = AWork() + kItems; e != AWork() + kASize; e += kElementBytes) {
    lifted::LoopHead(c, game::kSubmenuAPage3Prepare);
    InitElement(c, game::kSubmenuAPage3Prepare + 8, e, Imm(16.0f), y, Imm(180.0f), Imm(24.0f),
                {5, 125, 150, 255, 134, 45, delay});
    y = FloatAdd(y, Imm(30.0f));
    delay += 3;
  }
  W8(AWork() + kChosen, 0);
  W8(AWork() + kShown3, 0);
  W8(AWork() + kLock3, 1);
  CallArgs(c, game::kSubmenuAPage3Prepare + 16, game::kInputReset, {0, 1});
  Set(c, kV0, 1);
}

// Page 3's every-frame routine: windows from records 0 and 1 at page frame counts 5 and 26.
void F_00266DE0(lifted::Context& c) { WindowSchedule(c, game::kSubmenuAPage3Windows, 7); }

// Page 3's run routine: the wrapping cursor over seven items, confirm stores the item, cancel,
// the items' animation and the hand-over to page 1. v0 = the page requested.
void F_00266E80(lifted::Context& c) {
  Frame frame(c, 16);
  if (R8(AWork() + kClosing) != 0) {
    const u32 closing = RaiseClosing();
    const u32 count = AnimateThenCountGone(c, game::kSubmenuAPage3Run, game::kSubmenuAPage3Run + 64, kItems, 7);
    if (count == 7 && closing >= 16) {
      WritePageLayouts();
      Set(c, kV0, 1);
      return;
    }
    Set(c, kV0, R8(AWork() + kPage));
    return;
  }
  const auto move = [&c](u32 site, i32 step) {
    PlaySound(c, site, 1001);
    const i32 n = (RS16(AWork() + kItemCursor1) + step) % 7;
    W16(AWork() + kItemCursor0, static_cast<u32>(n));
    W16(AWork() + kItemCursor1, static_cast<u32>(n + 1));
  };
  if (R8(AWork() + kLock3) == 0) {
    if (MenuPadHas(kPadUp)) move(game::kSubmenuAPage3Run + 8, 5);
    if (MenuPadHas(kPadDown)) move(game::kSubmenuAPage3Run + 16, 0);
    if (MenuPadHas(kPadConfirm)) {
      PlaySound(c, game::kSubmenuAPage3Run + 24, 1002);
      W8(R32(game::kSettings) + 23, (R8(AWork() + kItemCursor1) - 1) & 0xFF);
    }
  }
  if (R32(AWork() + kRuns) >= 16 && MenuPadHas(kPadCancel)) {
    PlaySound(c, game::kSubmenuAPage3Run + 48, 1003);
    for (u32 i = 0; i < 7; ++i) {
      lifted::LoopHead(c, game::kSubmenuAPage3Run);
      W8(AWork() + kItems + kElementBytes * i + kDelay, 0);
      W8(AWork() + kItems + kElementBytes * i + kPhase, 2);
    }
    CallArgs(c, game::kSubmenuAPage3Run + 56, game::kCloseWindows, {10, 11});
    W8(AWork() + kClosing, 1);
    Set(c, kV0, R8(AWork() + kPage));
    return;
  }
  Highlight(c, game::kSubmenuAPage3Run, kItems, 7, kItemCursor1);
  const u32 count = CountArrivedThenAnimate(c, game::kSubmenuAPage3Run, game::kSubmenuAPage3Run + 32, kItems, 7);
  W8(AWork() + kLock3, count != 7 ? 1 : 0);
  W8(AWork() + kShown3, 0);
  if (count == 7) W8(AWork() + kShown3, 1);
  CallArgs(c, game::kSubmenuAPage3Run + 40, game::kSubmenuAPanelStep, {AWork()});
  Set(c, kV0, R8(AWork() + kPage));
}

// Page 3's first draw routine: the seven item boxes with their texts.
void F_002672A0(lifted::Context& c) {
  DrawBoxesAndLabels(c, game::kSubmenuAPage3Draw, kItems, 7, kItemTexts, kItemDepth);
}

// Page 3's second draw routine: the seven items' frames.
void F_00267378(lifted::Context& c) { DrawFrames(c, game::kSubmenuAPage3Frames, kItems, 7); }

// ---- submenu A: the panel ----

// The panel animation step: one step of the panel element; panel open once it is in phase 1.
void F_002673C0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, game::kSubmenuAPanelStep + 8, game::kAnimate, {AWork() + kPanel});
  if (R8(AWork() + kPanel + kPhase) == 1) W8(AWork() + kPanelOpen, 1);
}

// The panel draw: the panel's box while it is shown or leaving, then the HUD text screen in the
// panel's alpha once the panel has opened (a jump).
void F_00267400(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 e = AWork() + kPanel;
  if ((R8(e + kPhase) == 1 && R8(e + kDone) != 0) || R16(e + kPhase) == 2)
    CallArgs(c, game::kSubmenuAPanelDraw + 8, game::kBoxDrawer, {e});
  if (R8(AWork() + kPanelOpen) == 0) return;
  PutArgs(c, {0, 0, R32(AWork() + kPanel + kAlpha)});
  frame.Leave();
  lifted::TailCall(c, game::kHudText);
}

// ---- submenu B ----

// Set-up of submenu B: the work area cleared and laid out, and the key-repeat timing.
void F_00267480(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w = R32(kBBlock);
  W32(game::kBEnd, w + kBSize);
  W32(game::kWorkPointer, w);
  CallArgs(c, kBSetup + 8, game::kZeroFill, {w, kBSize / 4});
  W8(WorkPointer() + kPage, 0);
  W8(WorkPointer() + kRequested, 1);
  W8(WorkPointer() + kFilePending, 1);
  W32(WorkPointer() + kFrames, 0);
  W16(WorkPointer() + kBCursor1, 1);
  W16(WorkPointer() + kBCursor0, 0);
  RepeatTiming(c, frame, kBSetup + 16);
}

// Submenu B's state driver, once a frame. v0 = the new frame count, v1 = the work area.
void F_00267548(lifted::Context& c) { Driver(c, kB); }

// Submenu B's draw step: a0 = pass, a1 = field flag; the page's draw routine of the pass.
void F_00267770(lifted::Context& c) {
  Frame frame(c, 16);
  DrawPage(c, kB);
}

// Submenu B's load step: the read of file 1997 after the work area while the file is pending.
void F_002677F8(lifted::Context& c) { LoadStep(c, kB); }

// Submenu B's page prepare: the page data, menu layout 7, both buffers' element records cleared and
// layer slots numbered, the starting values, the input reset and the first chain's nodes
// registered. v0 = 1.
void F_00267838(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 w = WorkPointer();
  W32(WorkPointer() + kBData, R32(game::kBEnd));
  W32(game::kMenuWordE4, 7);
  W32(game::kSignal, 1);
  for (u32 g = 0; g < 2; ++g) {
    lifted::LoopHead(c, game::kSubmenuBPrepare);
    for (u32 k = 0; k < 32; ++k) {
      lifted::LoopHead(c, game::kSubmenuBPrepare);
      CallArgs(c, game::kSubmenuBPrepare + 8, game::kZeroFill,
               {WorkPointer() + kBElements + 5120 * g + kElementBytes * k, 40});
    }
    for (u32 n = 0; n < 34; ++n) {
      lifted::LoopHead(c, game::kSubmenuBPrepare);
      W8(WorkPointer() + kBSlots + 544 * g + 16 * n, 0);
      W8(WorkPointer() + kBSlots + 1 + 544 * g + 16 * n, n);
    }
  }
  W8(w + kBMark, 2);
  W8(WorkPointer() + kBWide, 0);
  W8(WorkPointer() + 41, 1);
  W8(WorkPointer() + kBRecreate, 0);
  W32(WorkPointer() + kBGroup, 0);
  for (u32 b = 44; b < 48; ++b) W8(WorkPointer() + b, 0);
  W8(WorkPointer() + 36, 0);
  W32(WorkPointer() + 48, 0);
  CallArgs(c, game::kSubmenuBPrepare + 16, game::kInputReset, {0});
  W32(WorkPointer() + kBFirstNode, R32(WorkPointer() + kBData) + 512);
  CallArgs(c, game::kSubmenuBPrepare + 24, game::kRegisterChainNodes, {R32(WorkPointer() + kBFirstNode)});
  Set(c, kV0, 1);
}

// Submenu B's every-frame routine: windows from records 0 and 1 at page frame counts 5 and 11,
// and the delayed re-creation of the first window counted in byte +43.
void F_002679A8(lifted::Context& c) {
  Frame frame(c, 16);
  for (u32 j = 0; j < 2; ++j) {
    lifted::LoopHead(c, game::kSubmenuBWindows);
    if (RS32(WorkPointer() + kPageFrames) == static_cast<i32>(6 * j + 5))
      CallArgs(c, game::kSubmenuBWindows + 8, game::kWindow, {R32(game::kBLayouts) + 80 * j});
  }
  const u32 a = R8(WorkPointer() + kBRecreate);
  if (a == 0) {
    Set(c, kV0, 14);
    return;
  }
  if (a == 14) {
    const u32 width = R8(WorkPointer() + kBWide) == 0 ? Imm(464.0f) : Imm(488.0f);
    WriteWindowLayout(R32(game::kBLayouts), Imm(164.0f), Imm(24.0f), width, Imm(40.0f), 10);
    CallArgs(c, game::kSubmenuBWindows + 16, game::kWindow, {R32(game::kBLayouts)});
    W8(WorkPointer() + kBRecreate, 0);
    return;
  }
  if (a < 15) W8(WorkPointer() + kBRecreate, a + 1);
  Set(c, kV0, R8(WorkPointer() + kBRecreate));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00265598, F_00265598, nullptr, 304},
    {0x002656C8, F_002656C8, nullptr, 552},
    {0x002658F0, F_002658F0, nullptr, 136},
    {0x00265978, F_00265978, nullptr, 64},
    {0x002659B8, F_002659B8, nullptr, 304},
    {0x00265AE8, F_00265AE8, nullptr, 160},
    {0x00265B88, F_00265B88, nullptr, 896},
    {0x00265F08, F_00265F08, nullptr, 216},
    {0x00265FE0, F_00265FE0, nullptr, 72},
    {0x00266028, F_00266028, nullptr, 8},
    {0x00266030, F_00266030, nullptr, 680},
    {0x002662D8, F_002662D8, nullptr, 112},
    {0x00266348, F_00266348, nullptr, 1648},
    {0x002669B8, F_002669B8, nullptr, 424},
    {0x00266B60, F_00266B60, nullptr, 96},
    {0x00266BC0, F_00266BC0, nullptr, 8},
    {0x00266BC8, F_00266BC8, nullptr, 536},
    {0x00266DE0, F_00266DE0, nullptr, 160},
    {0x00266E80, F_00266E80, nullptr, 1056},
    {0x002672A0, F_002672A0, nullptr, 216},
    {0x00267378, F_00267378, nullptr, 72},
    {0x002673C0, F_002673C0, nullptr, 64},
    {0x00267400, F_00267400, nullptr, 128},
    {0x00267480, F_00267480, nullptr, 200},
    {0x00267548, F_00267548, nullptr, 552},
    {0x00267770, F_00267770, nullptr, 136},
    {0x002677F8, F_002677F8, nullptr, 64},
    {0x00267838, F_00267838, nullptr, 368},
    {0x002679A8, F_002679A8, nullptr, 376},
};
// clang-format on
