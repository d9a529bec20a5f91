// The two-choice prompt and the preview-panel menu screen's set-up (guest 0x1d4680-0x1d5ca7): the
// prompt's set-up, which claims a screen slot and fills its 512-byte state block with the layout
// records of its windows, texts and cursor bar, its per-frame update, which builds the prompt up
// on fixed frame counts, takes the player's choice and queues the next screen, and its close;
// and the set-up of the preview-panel screen, which fills its 2736-byte state block with the
// layout records of both pages and prepares the screen's data area at 0x1d20220.
//
// How it is written:
//  - The prompt's set-up ends with a tail call of the last auto-repeat switch.
//  - The update builds the prompt in one loop over its four windows (window at entry + 8, box at
//    entry + 16), then the bar (+ 24), the three sounds (+ 32 confirm, + 40 cancel, + 48 Up,
//    + 56 Down) and the task slot searches (+ 64 confirm, + 72 cancel).
//  - Loops charge one unit a pass at the routine's entry: the update's four windows, and in the
//    preview-panel set-up the rows, boxes, windows, selector texts and the two tables' groups,
//    colours and components.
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

constexpr u32 kFixedText = 0x00440AF8;

// ---- MenuDataBlock ----

constexpr u32 kColourSets = 0x8DE0, kSetIndex = 0xA43A;

// ---- MenuPromptState ----

constexpr u32 kPromptSize = 512;
// The layout records end at 480: four 80-byte windows, two 48-byte boxes from 320 and a 64-byte
// bar at 416. The update writes the two flag bytes at 496 and 497, and the close acts on them.
constexpr u32 kPromptSlot = 480, kVariant = 484, kFrames = 488, kDelay = 492, kCloseRequest = 496, kResetData = 497;

// ---- MenuPreviewScreenState ----

constexpr u32 kScreenSize = 2736;
// kPage steers F_001D5CA8: 0 is the main list, 1 the item page building up, 2 the item page open,
// 3 the main list being rebuilt. The 256 bytes before 2704 hold that routine's snapshot of the
// working value table.
constexpr u32 kScreenSlot = 2704, kFirstName = 2708, kScreenFrames = 2716, kPageFrames = 2720, kCancelFrames = 2724,
              kSpareA = 2728, kPage = 2729, kSpareB = 2730, kCancelled = 2731, kScreenCloseRequest = 2732;

// ---- float immediates ----

constexpr u32 kFM1 = 0xBF800000, kF0 = 0x00000000, kF1 = 0x3F800000, kF2 = 0x40000000, kF5 = 0x40A00000,
              kF10 = 0x41200000, kF12 = 0x41400000, kF16 = 0x41800000, kF20 = 0x41A00000, kF24 = 0x41C00000,
              kF32 = 0x42000000, kF36 = 0x42100000, kF40 = 0x42200000, kF46 = 0x42380000, kF48 = 0x42400000,
              kF50 = 0x42480000, kF52 = 0x42500000, kF56 = 0x42600000, kF59 = 0x426C0000, kF61 = 0x42740000,
              kF62 = 0x42780000, kF69 = 0x428A0000, kF80 = 0x42A00000, kF84 = 0x42A80000, kF88 = 0x42B00000,
              kF99 = 0x42C60000, kF112 = 0x42E00000, kF119 = 0x42EE0000, kF125 = 0x42FA0000, kF128 = 0x43000000,
              kF150 = 0x43160000, kF196 = 0x43440000, kF200 = 0x43480000, kF210 = 0x43520000, kF252 = 0x437C0000,
              kF268 = 0x43860000, kF276 = 0x438A0000, kF280 = 0x438C0000, kF292 = 0x43920000, kF296 = 0x43940000,
              kF300 = 0x43960000, kF312 = 0x439C0000, kF316 = 0x439E0000, kF348 = 0x43AE0000, kF352 = 0x43B00000,
              kF380 = 0x43BE0000, kF392 = 0x43C40000, kF408 = 0x43CC0000, kF424 = 0x43D40000, kF464 = 0x43E80000,
              kF624 = 0x441C0000;

// A WindowLayoutRecord's fields (+78 and +79 are not written).
struct Window {
  u32 left, top, right, bottom, cap_left, cap_right;
  u32 red, green, blue;
  u32 p48, p52;
  // In the selectable rows item is the row number and group is 0; the other windows carry kNone in
  // both.
  u32 item, highlight, slot, p68, group, style;
};

// Floats arrive as bit patterns and go out as plain words. +24, +28, +44 and +77 take the same
// value in each window, so they are not part of Window.
void PutWindow(u32 r, const Window& w) {
  W32(r + 0, w.left);
  W32(r + 4, w.top);
  W32(r + 8, w.right);
  W32(r + 12, w.bottom);
  W32(r + 16, w.cap_left);
  W32(r + 20, w.cap_right);
  W32(r + 24, kF5);
  W32(r + 28, kF50);
  W32(r + 32, w.red);
  W32(r + 36, w.green);
  W32(r + 40, w.blue);
  W32(r + 44, kF128);
  W32(r + 48, w.p48);
  W32(r + 52, w.p52);
  W32(r + 56, w.item);
  W32(r + 60, w.highlight);
  W32(r + 64, w.slot);
  W32(r + 68, w.p68);
  W32(r + 72, w.group);
  W8(r + 76, w.style);
  W8(r + 77, 0xFF);
}

// A BoxLayoutRecord's fields, in the set-ups' order (+12, +36, +37 and +39..+47 not written).
void PutBox(u32 r, u32 byte38, u32 y, u32 text, u32 x, u32 slot) {
  W8(r + 38, byte38);
  W32(r + 20, y);
  W32(r + 32, text);
  W32(r + 16, x);
  W32(r + 28, slot);
  W32(r + 24, kF10);
  W32(r + 0, kF210);
  W32(r + 4, kF210);
  W32(r + 8, kF210);
}

// A BarLayoutRecord's fields (+20..+31 and +50..+63 not written).
void PutBar(u32 r, u32 left, u32 top, u32 right, u32 bottom, u32 pitch, u32 count, u32 slot) {
  W8(r + 48, 0);
  W32(r + 40, 0xFFFFFFFFu);
  W32(r + 36, 0xFFFFFFFFu);
  // F_001D7878 reads the edges, pitch, count and slot back from these same offsets to lay out its
  // row markers, so a field moved here must move there too.
  W32(r + 32, count);
  W32(r + 0, left);
  W32(r + 4, top);
  W32(r + 8, right);
  W32(r + 12, bottom);
  W32(r + 16, pitch);
  W8(r + 49, 1);
  W32(r + 44, slot);
}

constexpr u32 kNone = 0xFFFFFFFFu;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The two-choice prompt's set-up: a0 = starting item, a1 = variant.
// ---------------------------------------------------------------------------------------------

void F_001D4680(lifted::Context& c) {
  // Both arguments are taken before the first call, since calls reuse the argument registers.
  const u32 start = Lo(c, kA0), variant = Lo(c, kA1);
  Frame frame(c, 16);
  CallSites site(game::kPromptInit + 8);
  CallFrom(c, site.Next(), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  // The slot's two table entries make the update and the close run for this screen; the close
  // clears them through the slot number kept in the block.
  W32(game::kMenuScreenPassA + 4 * slot, game::kPromptUpdate);
  W32(game::kMenuScreenPassB + 4 * slot, game::kPromptClose);
  CallArgs(c, site.Next(), game::kAllocate, {kPromptSize, 0});
  const u32 p = Lo(c, kV0);
  W32(game::kPromptWord, p);
  W8(p + kCloseRequest, 0);
  W32(p + kPromptSlot, slot);
  W32(p + kVariant, variant);
  W32(p + kFrames, 0);
  W32(p + kDelay, 0);
  W32(game::kMenuCursorWord, start);
  W32(game::kLeave, 0);

  const u32 left = R32(game::kLeftEdges + 4 * R32(p + kVariant));
  // The update opens the window at 80 * i on frame 5 + 3i, so the order of these four records is
  // the order in which they appear.
  PutWindow(p + 0, {left, kF24, kF464, kF40, kF16, kF16, kF5, kF125, kF150, kF0, kF0, kNone, kNone, 15, 1, kNone, 0});
  PutWindow(p + 80, {kF16, kF56, kF196, kF80, kF16, kF16, kF5, kF125, kF150, kF0, kF0, 0, 16, 16, 1, 0, 0});
  PutWindow(p + 160, {kF16, kF88, kF196, kF112, kF16, kF16, kF5, kF125, kF150, kF0, kF0, 1, 16, 17, 1, 0, 0});
  PutWindow(p + 240,
            {kF16, kF408, kF624, kF424, kF16, kF16, kF5, kF125, kF150, kF0, kF0, kNone, kNone, 18, 1, kNone, 0});

  CallArgs(c, site.Next(), game::kFindName, {1});
  const u32 idx = Lo(c, kV0);
  u32 y = kF61;
  // The two names are consecutive, starting at the index just found. Their boxes lie at 320 and
  // 368, which the update reaches as 272 + 48 * i for windows 1 and 2.
  for (u32 k = 0; k < 2; ++k) {
    lifted::LoopHead(c, game::kPromptInit);
    PutBox(p + 320 + 48 * k, 1, y, NameText(idx + k), kF24, 19 + k);
    // y is a bit pattern, so it needs FloatAdd, not +. The texts land at 61 and 93, each 5 below
    // the top of its window (56 and 88).
    y = FloatAdd(y, kF32);
  }
  PutBar(p + 416, kF12, kF52, kF200, kF84, kF32, 2, 410);
  W8(game::kShownBefore, 1);

  // These four switches, 0x10 (Up) and 0x40 (Down) for first argument 0 and 1, must match the four
  // the close turns off.
  CallArgs(c, site.Next(), game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, site.Next(), game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, site.Next(), game::kRepeatOn, {1, 0, 0x10, 20, 10});
  PutArgs(c, {1, 0, 0x40, 20, 10});
  // The frame is given back before the jump, so the last switch returns straight to this routine's
  // caller.
  frame.Leave();
  lifted::TailCall(c, game::kRepeatOn);
}

// ---------------------------------------------------------------------------------------------
// The prompt's update (a0 = screen slot, not read).
// ---------------------------------------------------------------------------------------------

void F_001D4B98(lifted::Context& c) {
  Frame frame(c, 16);
  auto P = [] { return R32(game::kPromptWord); };
  // The counter goes up only at the end, so each test in one update sees the same frame number;
  // the first update sees 0.
  const u32 n = R32(P() + kFrames);
  // Input opens one frame after the last window (frame 14). The pad test below reads this word
  // again, so a press on frame 15 already counts.
  if (n == 15) W32(game::kScreenState, 2);
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, game::kPromptUpdate);
    // Windows 0 to 3 open on frames 5, 8, 11 and 14, one at most in an update.
    if (n != 5 + 3 * i) continue;
    CallArgs(c, game::kPromptUpdate + 8, game::kWindow, {P() + 80 * i});
    if (i == 1 || i == 2) CallArgs(c, game::kPromptUpdate + 16, game::kBox, {P() + 272 + 48 * i});
  }
  if (n == 15) CallArgs(c, game::kPromptUpdate + 24, game::kBar, {P() + 416});

  if (RS32(game::kScreenState) == 2) {
    const u64 pad = R64(game::kMenuPadWord);
    // One action is taken per update, in the order confirm, cancel, Up, Down. Confirm and cancel
    // also set the state to 0, which shuts the pad out while the delay runs.
    if ((pad & 0x20000000u) != 0) {
      PlaySound(c, game::kPromptUpdate + 32, 1002);
      W32(game::kDecided, 1);
      W32(game::kScreenState, 0);
    } else if ((pad & 0x40000000u) != 0) {
      PlaySound(c, game::kPromptUpdate + 40, 1003);
      W32(game::kScreenState, 0);
      W8(game::kShownBefore, 0);
      W32(game::kDecided, 5);
    } else if ((pad & 0x10u) != 0) {
      PlaySound(c, game::kPromptUpdate + 48, 1001);
      const u32 v = R32(game::kMenuCursorWord) - 1;
      W32(game::kMenuCursorWord, v);
      // The cursor wraps between the two items: 0 - 1 gives 0xFFFFFFFF, which is negative as a
      // signed word, so it becomes 1.
      if (static_cast<i32>(v) < 0) W32(game::kMenuCursorWord, 1);
    } else if ((pad & 0x40u) != 0) {
      PlaySound(c, game::kPromptUpdate + 56, 1001);
      const u32 v = R32(game::kMenuCursorWord) + 1;
      W32(game::kMenuCursorWord, v);
      // Going down from 1 gives 2, which wraps to 0.
      if (static_cast<i32>(v) > 1) W32(game::kMenuCursorWord, 0);
    }
    W32(game::kCursorCopy, R32(game::kMenuCursorWord));
  }

  // Read after the pad, so the update that takes the press already counts as 1 of the delay, and
  // the hand-over comes 19 updates later.
  const i32 decision = RS32(game::kDecided);
  if (decision == 1) {
    const u32 q = R32(P() + kDelay) + 1;
    W32(P() + kDelay, q);
    if (q == 20) {
      const u32 cur = R32(game::kMenuCursorWord);
      W32(game::kDecided, 0);
      // The choice is saved before the cursor word is cleared, because the routine for the next
      // screen is picked from the saved copy.
      W32(game::kLastChoice, cur);
      W32(game::kMenuCursorWord, 0);
      // With this byte at 0 the close leaves the first four words of the screen data as they are.
      W8(P() + kResetData, 0);
      // This only asks for the close. The block stays allocated until F_001D4F38 runs, so kVariant
      // can still be read below.
      W8(P() + kCloseRequest, 1);
      CallFrom(c, game::kPromptUpdate + 64, game::kFreeTask);
      const u32 k = Lo(c, kV0);
      const i32 choice = RS32(game::kLastChoice);
      if (choice == 1 || choice == 0) {
        // The variant passes on as the next routine's argument; F_001D5008 uses it to pick the
        // same left edge from kLeftEdges. A choice other than 0 or 1 queues nothing.
        W32(game::kTaskArguments + 4 * k, R32(P() + kVariant));
        W32(game::kTaskRoutines + 4 * k, choice == 1 ? game::kScreenSetUp : game::kPresetInit);
      }
    }
  } else if (decision == 5) {
    const u32 q = R32(P() + kDelay) + 1;
    W32(P() + kDelay, q);
    if (q == 20) {
      W32(game::kMenuCursorWord, 0);
      W32(game::kDecided, 0);
      W32(game::kSignal, 1);
      W32(game::kMenuWordE4, 1);
      // Cancel makes the close clear the first four words of the screen data, which confirm keeps.
      W8(P() + kResetData, 1);
      W8(P() + kCloseRequest, 1);
      CallFrom(c, game::kPromptUpdate + 72, game::kFreeTask);
      const u32 k = Lo(c, kV0);
      const i32 variant = RS32(P() + kVariant);
      if (variant == 0)
        W32(game::kTaskRoutines + 4 * k, game::kMachineInit);
      else if (variant == 1)
        W32(game::kTaskRoutines + 4 * k, game::kMachineSetUp);
      else if (variant == 2)
        W32(game::kTaskRoutines + 4 * k, game::kMachineScreen2Init);
      // Unlike on confirm, the argument here comes from kMachineArg; the variant only selects the
      // routine.
      W32(game::kTaskArguments + 4 * k, R32(game::kMachineArg));
    }
  }

  const u32 frames = R32(P() + kFrames);
  // Counting stops at 100000, so the counter never wraps round to the frame numbers that open
  // windows and input.
  if (frames < 100000) W32(P() + kFrames, frames + 1);
}

// ---------------------------------------------------------------------------------------------
// The prompt's close (a0 = screen slot, not read).
// ---------------------------------------------------------------------------------------------

void F_001D4F38(lifted::Context& c) {
  // The routine does nothing until the update has set the request byte, which happens at the end
  // of the 20-update delay.
  if (R8(R32(game::kPromptWord) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  CallArgs(c, game::kPromptClose + 8, game::kRepeatOff, {0, 0, 0x10});
  CallArgs(c, game::kPromptClose + 16, game::kRepeatOff, {0, 0, 0x40});
  CallArgs(c, game::kPromptClose + 24, game::kRepeatOff, {1, 0, 0x10});
  CallArgs(c, game::kPromptClose + 32, game::kRepeatOff, {1, 0, 0x40});
  if (R8(R32(game::kPromptWord) + kResetData) != 0) {
    W32(game::kScreenData + 12, 0);
    W32(game::kScreenData + 8, 0);
    W32(game::kScreenData + 4, 0);
    W32(game::kScreenData + 0, 0);
  }
  // The slot number must be read before the block is freed. Both table entries are cleared first,
  // so neither pass can enter the screen once its block is gone.
  const u32 s = R32(R32(game::kPromptWord) + kPromptSlot);
  W32(game::kMenuScreenPassA + 4 * s, 0);
  W32(game::kMenuScreenPassB + 4 * s, 0);
  CallArgs(c, game::kPromptClose + 40, game::kHeapFree, {R32(game::kPromptWord)});
  W32(game::kPromptWord, 0);
}

// ---------------------------------------------------------------------------------------------
// The preview-panel menu screen's set-up: a0 = variant.
// ---------------------------------------------------------------------------------------------

void F_001D5008(lifted::Context& c) {
  const u32 variant = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites site(game::kScreenSetUp + 8);
  CallFrom(c, site.Next(), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kScreenUpdate);
  W32(game::kMenuScreenPassB + 4 * slot, game::kScreenClose);
  CallArgs(c, site.Next(), game::kAllocate, {kScreenSize, 0});
  const u32 p = Lo(c, kV0);
  W32(game::kScreenWord, p);

  // Page 0 with all counters at 0 makes F_001D5CA8 start by building up the main list.
  W8(p + kSpareA, 0);
  W32(p + kScreenSlot, slot);
  W32(p + kScreenFrames, 0);
  W32(p + kPageFrames, 0);
  W8(p + kPage, 0);
  W32(p + kCancelFrames, 0);
  W8(p + kCancelled, 0);
  W8(p + kScreenCloseRequest, 0);
  W8(p + kSpareB, 0);

  W32(game::kScreenData + 0x18, 0);
  W32(game::kScreenData + 0x14, 0);
  W32(game::kScreenData + 0x10, 0);
  u32 left = R32(game::kLeftEdges + 4 * variant);

  const u32 blue5 = kF150, green5 = kF125;
  // The first eight windows, up to byte 639, form the main list. F_001D5CA8 opens them on frames 5
  // to 26, three frames apart, and the bar at 2080 on frame 30.
  PutWindow(p + 0, {left, kF24, kF464, kF40, kF16, kF16, kF5, green5, blue5, kF0, kF0, kNone, kNone, 15, 1, kNone, 0});
  u32 top = kF56;
  for (u32 i = 0; i < 6; ++i) {
    lifted::LoopHead(c, game::kScreenSetUp);
    PutWindow(p + 80 + 80 * i,
              {kF16, top, kF196, FloatAdd(top, kF24), kF16, kF16, kF5, green5, blue5, kF0, kF0, i, 0, 16 + i, 1, 0, 1});
    // The six row tops run 56, 88, 120, 152, 184, 216; each window is 24 high, which leaves a gap
    // of 8.
    top = FloatAdd(top, kF32);
  }
  PutWindow(p + 560,
            {kF16, kF408, kF624, kF424, kF16, kF16, kF5, green5, blue5, kF0, kF0, kNone, kNone, 22, 1, kNone, 0});

  CallArgs(c, site.Next(), game::kFindName, {3});
  const u32 idx = Lo(c, kV0);
  // Fourteen consecutive names are used: 0 to 5 label the rows, 6 to 10 go to the selector and 11
  // to 13 to the value labels. The index is kept because F_001D5CA8 later replaces the text of the
  // box at 1888 with one of these names.
  W32(p + kFirstName, idx);
  u32 y = kF61;
  for (u32 k = 0; k < 6; ++k) {
    lifted::LoopHead(c, game::kScreenSetUp);
    // F_001D5CA8 finds these boxes at 1552 + 48 * i for windows 1 to 6, so the first must stay at
    // 1600.
    PutBox(p + 1600 + 48 * k, 1, y, NameText(idx + k), kF24, 35 + k);
    y = FloatAdd(y, kF32);
  }
  PutBar(p + 2080, kF12, kF52, kF200, kF84, kF32, 6, 410);

  left = R32(game::kLeftEdges + 4 * variant);
  // Twelve item-page windows fill 640 to 1599 and are addressed as 640 + 80 * n. The build-up
  // tests n itself (n = 5, the window at 1040, also opens the selector and the number panel), so
  // their order matters.
  PutWindow(p + 640,
            {left, kF24, kF380, kF40, kF16, kF16, kF5, green5, blue5, kF0, kF0, kNone, kNone, 23, 1, kNone, 0});
  PutWindow(p + 720, {kF16, kF56, kF280, kF80, kF16, kF16, kF2, kF99, kF119, kF0, kF0, kNone, kNone, 24, 1, kNone, 2});
  PutWindow(p + 800, {kF16, kF80, kF280, kF252, kF16, kF16, kF2, kF59, kF69, kF1, kFM1, kNone, kNone, 25, 1, kNone, 2});
  PutWindow(p + 880,
            {kF16, kF252, kF280, kF268, kF16, kF16, kF2, kF99, kF119, kF1, kFM1, kNone, kNone, 26, 1, kNone, 2});
  PutWindow(p + 960,
            {kF40, kF276, kF316, kF292, kF16, kF16, kF5, green5, blue5, kF0, kF0, kNone, kNone, 27, 1, kNone, 2});
  PutWindow(p + 1040,
            {kF40, kF292, kF316, kF348, kF32, kF52, kF2, kF99, kF119, kF0, kF0, kNone, kNone, 28, 6, kNone, 3});
  u32 x = kF40;
  for (u32 j = 0; j < 5; ++j) {
    lifted::LoopHead(c, game::kScreenSetUp);
    PutWindow(p + 1120 + 80 * j, {x, kF352, FloatAdd(x, kF52), kF392, kF16, kF16, kF2, kF99, kF119, kF0, kF0, kNone,
                                  kNone, 29 + j, 6, kNone, 4});
    // The five columns start at 40, 96, 152, 208 and 264, each 52 wide with a gap of 4. F_001D6FC0
    // and F_001D81D8 step by the same 56 for the column markers and swatches.
    x = FloatAdd(x, kF56);
  }
  PutWindow(p + 1520,
            {kF16, kF408, kF624, kF424, kF16, kF16, kF5, green5, blue5, kF0, kF0, kNone, kNone, 34, 1, kNone, 0});

  const u32 sel = p + 2208;
  W8(sel + 116, 0);
  W8(sel + 117, 0xFF);
  W8(sel + 118, 0xFF);
  W8(sel + 119, 2);
  W32(sel + 0, kF210);
  W32(sel + 4, kF210);
  W32(sel + 8, kF210);
  W32(sel + 16, kF48);
  W32(sel + 20, kF280);
  W32(sel + 24, kF5);
  W32(sel + 28, 5);
  W32(sel + 32, 41);
  for (u32 o = 0; o < 5; ++o) {
    lifted::LoopHead(c, game::kScreenSetUp);
    W32(sel + 36 + 4 * o, NameText(idx + 6 + o));
  }

  PutBox(p + 1888, 1, kF62, kFixedText, kF24, 42);
  y = kF300;
  for (u32 m = 0; m < 3; ++m) {
    lifted::LoopHead(c, game::kScreenSetUp);
    PutBox(p + 1936 + 48 * m, 0, y, NameText(idx + 11 + m), kF46, 43 + m);
    // The labels stand at 300, 316 and 332, the same heights as the number lines of F_001D8B30.
    y = FloatAdd(y, kF16);
  }
  // This bar record is also the layout that F_001D5CA8 hands to F_001D7878: three rows 16 apart
  // and object slot 47.
  PutBar(p + 2144, kF20, kF296, kF36, kF312, kF16, 3, 47);

  CallArgs(c, site.Next(), game::kFindNumber, {0});
  const u32 n = Lo(c, kV0);
  const u32 d = R32(game::kDataWord);
  for (u32 g = 0; g < 4; ++g) {
    lifted::LoopHead(c, game::kScreenSetUp);
    for (u32 e = 0; e < 5; ++e) {
      lifted::LoopHead(c, game::kScreenSetUp);
      // A group takes 64 bytes and a colour 12. Five colours fill 60, so the last word of each
      // group is not written. Group 1, colour 2 lies at 64 + 24 = 88.
      const u32 q = 64 * g + 12 * e;
      // The group number does not enter the address, so all four groups of table B get the same
      // fifteen numbers. Colour 2 reads records n + 6 to n + 8.
      const u32 first = R32(game::kNumbers + 16 * (n + 3 * e));
      const u32 third = R32(game::kNumbers + 16 * (n + 3 * e + 2));
      const u32 second = R32(game::kNumbers + 16 * (n + 3 * e + 1));
      W32(game::kColourTableB + q, first);
      W32(game::kColourTableB + 8 + q, third);
      W32(game::kColourTableB + 4 + q, second);
      for (u32 k = 0; k < 3; ++k) {
        lifted::LoopHead(c, game::kScreenSetUp);
        const i32 s = RS8(d + kSetIndex);
        // Table A is the working copy of the stored set chosen by the signed index byte, with sets
        // 768 bytes apart. For set 1, group 1, colour 2, component 1 the offset past kColourSets
        // is 768 + 88 + 4 = 860. StoredWord uses the same layout when values are written back.
        W32(game::kColourTableA + q + 4 * k, R32(d + kColourSets + static_cast<u32>(768 * s) + q + 4 * k));
      }
    }
  }

  // Only 0x10 and 0x40 repeat on the main list, and F_001D6D08 turns these four off. F_001D5CA8
  // switches 0x80 and 0x20 on once the item page is complete and off when it is left.
  CallArgs(c, site.Next(), game::kRepeatOn, {0, 0, 0x10, 20, 10});
  CallArgs(c, site.Next(), game::kRepeatOn, {0, 0, 0x40, 20, 10});
  CallArgs(c, site.Next(), game::kRepeatOn, {1, 0, 0x10, 20, 10});
  CallArgs(c, site.Next(), game::kRepeatOn, {1, 0, 0x40, 20, 10});
  W32(game::kCursorCopy, R32(game::kMenuCursorWord));
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// The last number is the routine's length in bytes, so entry plus length gives the next entry:
// 0x001D4680 + 1304 = 0x001D4B98.
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001D4680, F_001D4680, nullptr, 1304},
    {0x001D4B98, F_001D4B98, nullptr, 928},
    {0x001D4F38, F_001D4F38, nullptr, 208},
    {0x001D5008, F_001D5008, nullptr, 3232},
};
