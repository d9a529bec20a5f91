// The submenu run loops and their submenus (guest 0x240268-0x242aff): the submenu of the machine
// screen and the menu mode (its two-option cell step, text choice cell, set-up of its first
// cells, three page routines, page result step, the exit steps of its three pages, and its
// runner with the nested submenu frame loop); the menu mode's first submenu (set-up, build step,
// choose step and runner); and the submenu machine preview (the gate over its slots and the
// slot routine).
//
// How these functions are written (every one in the plain form; every call site and budget
// point is the game's):
//  - The two runners save s0-s3 and ra as doublewords at sp+0, +16, +32, +48 and +64 of their
//    80-byte frame on entry (the argument test of the submenu runner comes after the saves) and
//    give them back on every return; while the submenu runs s0-s3 hold the control cell, the cell
//    + 16 (the first submenu: the work area), the work area (the first submenu: the cell + 16)
//    and 1. Their frame loops share one host routine; each frame's calls use the return
//    addresses of the routine that runs it.
//  - The set-up saves s0-s5 and ra at sp+48 ... sp+144 of its 160-byte frame and gives them back;
//    it keeps its values in host locals, so the saved registers are not otherwise changed.
//  - The first submenu's build step saves f20-f22 as words at +224, +232 and +240 of its 256-byte
//    frame and gives them back; its float constants are written as immediates, so the saved
//    registers keep their values. Its 96-byte local array (the box copy and the popup's entry
//    list) lies at the frame's base.
//  - The first submenu's choose step has six known budget points in its input tests, but which path
//    passes which is not known; read here as two for each action taken, in the order of the code:
//    down passes 0x241fc0 before its sound and 0x241ff0 after it, up 0x242028 and 0x242054,
//    right or left 0x242090 and 0x2420c8 (both before the sound). Its phase-7 test reads the popup's state
//    through word +60; what the game's code does with a zero word there (a full pool when the
//    popup was opened) is not known, and such a word stops the run (case 60).
//  - The two-option cell step keeps its label box copy at sp+0, its popup box copy at sp+16 and
//    the popup's entry list at sp+32 of its 96-byte frame (the places are not known). Its end
//    and leaving steps stop the run on a zero option cell word +16 (case 16: what the game's code
//    does then is not known).
//    Its budget points: 0x240378 each pass of the label loop and 0x240838 on the building
//    state's return; 0x2403f0 and 0x240460 when down or up moves by its repeat; 0x240428 and
//    0x240494 before the up and cross tests when the down or up counter is 24 or more;
//    0x2405d0 and 0x240670 each pass of the highlight and label-closing loops; 0x2406d0 in the
//    leaving state of mode 1 before the option cell's rest test.
//  - The text choice cell's step stops the run where a label maker finds pool 0 full (case 24 or
//    28: what the building does with a zero label is not known).
//  - The machine preview's slot routine keeps the record in a host local (no register save is
//    written); its light matrix words that it does not write keep what the frame held.
//  - The page routines stop the run where a maker that the game's code uses unchecked finds its
//    pool full (what the game's code does then is not known): the timed cell (case 100, which the
//    appearing must not get as 0), page 1's option cell (case 104) and page 1's popup (case
//    108). Page 1 passes its budget point 0x241104 on the mode-1 path.
//  - The page result step stops the run on a zero word +84, +88, +92, +96 or +100 of the control
//    cell where it uses the cell it names (case = that offset), which the game's code does not
//    test.
//  - The exit steps read the words C+84, (word C+84)+44 and their page's widget word (C+88, C+92
//    or C+96) without a test in the game's code; what it does with a zero one of them is not
//    known, and such a word stops the run naming the routine and the word's offset (84, 44, 88,
//    92 or 96).
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kWorkAreaBytes = 0x80000;

// A cursor or toggle counter acts: on its first frame, then every 6 frames from the 24th.
bool Acts(u32 counter) {
  const u32 n = R8(counter);
  return n == 1 || (n > 23 && (n - 24) % 6 == 0);
}

// The runners' 80-byte frame and its saves.
constexpr u32 kRunnerFrame = 80;
constexpr u32 kRunnerSaveS0 = 0, kRunnerSaveS1 = 16, kRunnerSaveS2 = 32, kRunnerSaveS3 = 48, kRunnerSaveRa = 64;

void SaveRunnerRegisters(const Context& c, u32 sp) {
  W64(sp + kRunnerSaveS0, c.gpr[kS0]);
  W64(sp + kRunnerSaveS1, c.gpr[kS1]);
  W64(sp + kRunnerSaveS2, c.gpr[kS2]);
  W64(sp + kRunnerSaveS3, c.gpr[kS3]);
  W64(sp + kRunnerSaveRa, c.gpr[kRa]);
}

void RestoreRunnerRegisters(Context& c, u32 sp) {
  c.gpr[kS0] = R64(sp + kRunnerSaveS0);
  c.gpr[kS1] = R64(sp + kRunnerSaveS1);
  c.gpr[kS2] = R64(sp + kRunnerSaveS2);
  c.gpr[kS3] = R64(sp + kRunnerSaveS3);
}

// The nested submenu frame loop with its head at `head`: the nineteen calls of a frame (the
// first of them returning to head + 8), the end test on the signed byte at control + end, and
// the menu frame start between two frames, called back to the head.
void RunSubmenuFrames(Context& c, u32 head, u32 control, u32 end) {
  for (;;) {
    lifted::LoopHead(c, head);
    CallSites site(head);
    CallFrom(c, site.Next(), game::kPadInput);
    CallFrom(c, site.Next(), game::kCamera);
    CallFrom(c, site.Next(), game::kScreenPassA);
    CallFrom(c, site.Next(), game::kUpdatePass);
    CallFrom(c, site.Next(), game::kDrawPass);
    CallFrom(c, site.Next(), game::kTaskPass);
    CallFrom(c, site.Next(), game::kSpecialPass);
    CallFrom(c, site.Next(), game::kClosePass);
    CallFrom(c, site.Next(), game::kScreenPassB);
    CallFrom(c, site.Next(), game::kSoundTick);
    CallFrom(c, site.Next(), game::kSubmenuFlip);
    CallFrom(c, site.Next(), game::kSecondChain);
    CallArgs(c, head + 0x64 - 8, game::kSync, {0, 0});
    CallArgs(c, head + 0x6C - 8, game::kLayer, {0});
    CallArgs(c, head + 0x78 - 8, game::kSync, {0, 0});
    CallFrom(c, head + 0x80 - 8, game::kMainChain);
    CallArgs(c, head + 0x8C - 8, game::kSync, {0, 0});
    CallArgs(c, head + 0x94 - 8, game::kLayer, {1});
    CallArgs(c, head + 0xA0 - 8, game::kSync, {0, 0});
    if (RS8(control + end) != 0) return;
    CallFrom(c, head - 8, game::kFrameStart);
  }
}

}  // namespace

// ---- the submenu runner ----

// Runs the submenu of mode a0 over the texts at a1 and a2 until its end byte +130 is set; v0 = 0,
// or -1 when a text address is 0 (nothing run).
void F_00241968(lifted::Context& c) {
  const u32 mode = Lo(c, kA0), first = Lo(c, kA1), second = Lo(c, kA2);
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, kRunnerFrame);
  SaveRunnerRegisters(c, sp);
  if (first == 0 || second == 0) {
    RestoreRunnerRegisters(c, sp);
    CloseFrame(c, kRunnerFrame);
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  CallArgs(c, 0x0024199C, game::kHeapAlloc, {kWorkAreaBytes, 1});
  const u32 area = Lo(c, kV0);
  Set(c, kS2, area);
  CallArgs(c, 0x002419B0, game::kArenaReset, {area});
  CallArgs(c, 0x002419C0, game::kSubmenuSetUp, {mode, first, second});
  const u32 control = Lo(c, kV0);
  Set(c, kS0, control);
  Set(c, kS1, control + 16);
  Set(c, kS3, 1);
  CallArgs(c, 0x002419E4, game::kFlushCache, {0});
  RunSubmenuFrames(c, 0x00241A00, control, 130);
  W8(control + 2, 1);
  CallArgs(c, 0x00241ABC, game::kFree, {area});
  CallArgs(c, 0x00241AC4, game::kFlushCache, {0});
  RestoreRunnerRegisters(c, sp);
  c.gpr[kRa] = ra;
  CloseFrame(c, kRunnerFrame);
  Set(c, kV0, 0);
}

// ---- the first submenu's runner ----

// Runs the menu mode's first submenu until its end byte +66 is set; v0 = 0.
void F_002423B8(lifted::Context& c) {
  const u64 ra = c.gpr[kRa];
  const u32 sp = OpenFrame(c, kRunnerFrame);
  SaveRunnerRegisters(c, sp);
  CallArgs(c, 0x002423D4, game::kHeapAlloc, {kWorkAreaBytes, 1});
  const u32 area = Lo(c, kV0);
  Set(c, kS1, area);
  CallArgs(c, 0x002423E8, game::kArenaReset, {area});
  CallFrom(c, 0x002423F0, game::kFirstSetUp);
  const u32 control = Lo(c, kV0);
  Set(c, kS0, control);
  Set(c, kS2, control + 16);
  Set(c, kS3, 1);
  CallArgs(c, 0x00242414, game::kFlushCache, {0});
  RunSubmenuFrames(c, 0x00242430, control, 66);
  W8(control + 2, 1);
  CallArgs(c, 0x002424EC, game::kFree, {area});
  CallArgs(c, 0x002424F4, game::kFlushCache, {0});
  RestoreRunnerRegisters(c, sp);
  c.gpr[kRa] = ra;
  CloseFrame(c, kRunnerFrame);
  Set(c, kV0, 0);
}

// ---- the two-option cell step ----

namespace {

constexpr u32 kLabelBox = 0x004369E0, kTwoOptionText = 0x00426A88;
constexpr u32 kTwoLabelCopy = 0, kTwoPopupCopy = 16, kTwoEntries = 32;

// The counter at `counter` acts by its repeat (from the 24th frame on, not on its first).
bool ActsByRepeat(u32 counter) {
  const u32 n = R8(counter);
  return n != 1 && n > 23 && (n - 24) % 6 == 0;
}

// Opens a confirmation popup over the popup box copy (its fourth float less 16) with the one
// entry {-1, text} (call from `site`) and plays sound 1017 (from `sound_site`); +40 = the popup.
void OpenConfirmation(Context& c, u32 cell, u32 sp, u32 site, u32 sound_site, u32 text) {
  W32(sp + kTwoEntries, 0xFFFFFFFFu);
  W32(sp + kTwoEntries + 4, text);
  W32(sp + kTwoPopupCopy + 12, FloatSub(R32(sp + kTwoPopupCopy + 12), 0x41800000u));
  CallArgs(c, site, game::kPopupMake, {sp + kTwoPopupCopy, 1, sp + kTwoEntries, 0});
  W32(cell + 40, Lo(c, kV0));
  PlaySound(c, sound_site, 1017);
}

u32 OptionCell(u32 cell) {
  const u32 option = R32(cell + 16);
  if (option == 0) lifted::UnknownCase(0x00240268, 16);
  return option;
}

}  // namespace

// The two-option cell's step (a0 = the cell): builds its two labels, moves the selection with
// up and down, ends with cross, or with circle after its confirmation popups, then waits for its
// option cell.
void F_00240268(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  W64(sp + kTwoLabelCopy, R64(kLabelBox));
  W64(sp + kTwoLabelCopy + 8, R64(kLabelBox + 8));
  W64(sp + kTwoPopupCopy, R64(game::kBoxRecord));
  W64(sp + kTwoPopupCopy + 8, R64(game::kBoxRecord + 8));
  const i32 state = RS8(cell + 68);
  const bool mode_one = RS8(cell + 73) == 1;
  const u32 selection = R32(cell + 52), confirmation = R32(cell + 60), gate = R32(cell + 64);
  if (state == 0) {
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00240378);
      if (R32(cell + 20 + 4 * i) != 0) continue;
      const u32 dy = FloatFromInt(40 * i);
      W32(sp + kTwoLabelCopy + 4, FloatAdd(R32(sp + kTwoLabelCopy + 4), dy));
      W32(sp + kTwoLabelCopy + 12, FloatAdd(R32(sp + kTwoLabelCopy + 12), dy));
      CallArgs(c, 0x00240348, game::kLabel,
               {0, sp + kTwoLabelCopy, 2, 8, 4, kTwoOptionText + 32 * i, 4,
                RS8(selection) == static_cast<i32>(i) ? 1u : 0u});
      const u32 label = Lo(c, kV0);
      W32(cell + 20 + 4 * i, label);
      CallArgs(c, 0x00240354, game::kLabelAppear, {label});
      lifted::LoopHead(c, 0x00240838);
      return;
    }
    W8(cell + 68, 1);
    lifted::LoopHead(c, 0x00240838);
    return;
  }
  if (state == 1) {
    if (Acts(game::kDown)) {
      if (ActsByRepeat(game::kDown)) lifted::LoopHead(c, 0x002403F0);
      PlaySound(c, 0x002403F4, 1001);
      W8(selection, R8(selection) + 1);
      if (RS8(selection) > 1) W8(selection, 0);
    } else {
      if (R8(game::kDown) >= 24) lifted::LoopHead(c, 0x00240428);
      if (Acts(game::kUp)) {
        if (ActsByRepeat(game::kUp)) lifted::LoopHead(c, 0x00240460);
        PlaySound(c, 0x00240464, 1001);
        W8(selection, R8(selection) - 1);
        if ((R8(selection) & 0x80) != 0) W8(selection, 1);
      } else {
        if (R8(game::kUp) >= 24) lifted::LoopHead(c, 0x00240494);
        if (R8(game::kPadCross) == 1) {
          if (RS8(gate) != 1) return;
          PlaySound(c, 0x002404B4, 1002);
          W8(cell + 69, 1);
          W8(cell + 70, 0);
        } else if (R8(game::kPadCircle) == 1) {
          if (RS8(gate) != 1) return;
          if (mode_one) {
            OpenConfirmation(c, cell, sp, 0x00240520, 0x00240530, 0x00426B48);
            W8(cell + 71, 0);
            W8(cell + 68, 7);
            return;
          }
          if (RS8(confirmation) == 1) {
            OpenConfirmation(c, cell, sp, 0x00240588, 0x00240598, 0x00426AC8);
            W8(cell + 71, 0);
            W8(cell + 68, 7);
          } else {
            W8(cell + 70, 1);
            W8(cell + 69, 1);
            PlaySound(c, 0x002405B8, 1003);
          }
        }
      }
    }
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x002405D0);
      W8(R32(cell + 20 + 4 * i) + 25, RS8(selection) == static_cast<i32>(i) ? 1 : 0);
    }
    if (R8(cell + 69) == 0) return;
    const u32 option = OptionCell(cell);
    if (R8(cell + 70) == 0) {
      CallArgs(c, 0x00240654, game::kOptionMove, {option, 168, 56});
    } else if (mode_one) {
      W8(option + 71, 1);
    } else {
      CallArgs(c, 0x0024063C, game::kOptionMove, {option, 296, RS8(R32(cell + 48)) != 0 ? 112u : 56u});
    }
    W8(cell + 68, 2);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00240670);
      W8(R32(cell + 20 + 4 * i) + 24, 1);
    }
    return;
  }
  if (state == 2) {
    const u32 option = OptionCell(cell);
    if (mode_one && R8(cell + 70) != 0) {
      if (RS8(R32(option + 16) + 112) == 3) {
        W8(cell + 68, 3);
        W32(cell + 4, 0);
      }
      return;
    }
    if (mode_one) lifted::LoopHead(c, 0x002406D0);
    if (RS8(option + 68) == 1) {
      W8(cell + 68, 3);
      W32(cell + 4, 0);
    }
    return;
  }
  if (state != 7) return;
  const u32 popup = R32(cell + 40);
  if (popup == 0 || RS8(popup + 27) != 3) return;
  const i32 answer = RS8(popup + 25);
  if (answer == -1) {
    W8(popup + 2, 1);
    W8(cell + 68, 1);
    W32(cell + 40, 0);
    return;
  }
  if (R8(cell + 71) != 0) {
    if (answer != 1) W8(cell + 72, 1);
    W8(confirmation, 0);
    W8(popup + 2, 1);
    W32(cell + 40, 0);
    W8(cell + 70, 1);
    W8(cell + 68, 1);
    W8(cell + 69, 1);
    return;
  }
  W8(popup + 2, 1);
  if (answer == 1) {
    W8(cell + 68, 1);
    W32(cell + 40, 0);
    return;
  }
  W32(cell + 40, 0);
  if (mode_one) {
    W8(cell + 72, 1);
    W8(cell + 69, 1);
    W8(cell + 70, 1);
    W8(cell + 68, 1);
    W8(confirmation, 0);
  } else if (R8(confirmation) != 0) {
    W8(cell + 71, R8(cell + 71) + 1);
    OpenConfirmation(c, cell, sp, 0x002407C8, 0x002407D8, RS8(R32(cell + 48)) != 0 ? 0x00426B08u : 0x00426AE8u);
  } else {
    W8(cell + 68, 1);
    W8(cell + 69, 1);
    W8(cell + 70, 1);
  }
}

// ---- the text choice cell ----

namespace {

constexpr u32 kLabelRecords = 0x004369F0;

// The signed selection byte through word +40.
i32 Selection(u32 cell) { return RS8(R32(cell + 40)); }

void HighlightLabels(Context& c, u32 cell) {
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x00240C58);
    W8(R32(cell + 24 + 4 * i) + 25, Selection(cell) == static_cast<i32>(i) ? 1 : 0);
  }
}

}  // namespace

// Makes a SubmenuTextChoiceCell from pool 0 over the selection byte at a0 (a1: an option cell
// kept for the current selection, or 0); v0 = the cell, or 0 when pool 0 is full.
void F_00240848(lifted::Context& c) {
  const u32 selection = Lo(c, kA0), kept = Lo(c, kA1), a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  const u32 t0 = Lo(c, kT0), t1 = Lo(c, kT1), t2 = Lo(c, kT2);
  Frame frame(c, 128);
  CallArgs(c, 0x00240888, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 40, selection);
  W32(cell + 4, game::kChooserStep);
  W32(cell + 44, a2);
  W32(cell + 32, a3);
  W32(cell + 36, t0);
  W32(cell + 48, t1);
  W32(cell + 52, t2);
  W8(cell + 56, 0);
  W8(cell + 57, 0);
  W8(cell + 58, 0);
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x002408D8);
    W32(cell + 16 + 4 * i, 0);
    W32(cell + 24 + 4 * i, 0);
  }
  if (kept != 0) W32(cell + 16 + 4 * static_cast<u32>(Selection(cell)), kept);
  Set(c, kV0, cell);
}

// The text choice cell's step (a0 = the cell): builds its two options and labels, one call at a
// time, then moves the selection with up and down and takes cross or circle while enabled, and
// waits for the chosen option to come to rest.
void F_00240940(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 96);
  const u32 sp = frame.Sp();
  for (u32 k = 0; k < 32; k += 8) W64(sp + k, R64(kLabelRecords + k));
  const i32 state = RS8(cell + 58);
  if (state == 0) {
    if (R32(cell + 16) == 0) {
      CallArgs(c, 0x002409DC, game::kOptionMake, {0, R32(cell + 32), R32(cell + 48), 0});
      W32(cell + 16, Lo(c, kV0));
    }
    if (R32(cell + 24) == 0 || R32(cell + 28) == 0) {
      const u32 i = R32(cell + 24) == 0 ? 0 : 1;
      CallArgs(c, i == 0 ? 0x00240A1C : 0x00240A60, game::kLabel,
               {0, sp + 16 * i, 1, 8, 5, i == 0 ? 0x00426A28u : 0x00426A48u, 0,
                Selection(cell) == static_cast<i32>(i) ? 1u : 0u});
      const u32 label = Lo(c, kV0);
      W32(cell + 24 + 4 * i, label);
      if (label == 0) lifted::UnknownCase(game::kChooserStep, 24 + 4 * i);
      CallArgs(c, 0x00240A6C, game::kLabelAppear, {label});
      return;
    }
    if (R32(cell + 20) == 0) {
      CallArgs(c, 0x00240A90, game::kOptionMake, {1, R32(cell + 36), R32(cell + 48), 0});
      W32(cell + 20, Lo(c, kV0));
      return;
    }
    W8(cell + 58, 1);
    return;
  }
  if (state == 2) {
    if (R8(cell + 57) != 0) {
      W8(cell + 58, 3);
      return;
    }
    const u32 chosen = R32(cell + 16 + 4 * static_cast<u32>(Selection(cell)));
    if (RS8(chosen + 68) == 1) {
      W8(cell + 58, 3);
      W32(cell + 4, 0);
    }
    return;
  }
  if (state != 1) return;
  bool toggle = Acts(game::kUp);
  if (!toggle) {
    if (R8(game::kUp) >= 24) lifted::LoopHead(c, 0x00240AE8);
    toggle = Acts(game::kDown);
    if (!toggle && R8(game::kDown) >= 24) lifted::LoopHead(c, 0x00240B40);
  }
  if (toggle) {
    PlaySound(c, 0x00240B20, 1001);
    const u32 at = R32(cell + 40);
    W8(at, 1 - R8(at));
  } else if (R8(game::kPadCross) == 1) {
    if (RS8(R32(cell + 52)) != 1) return;
    PlaySound(c, 0x00240B64, 1002);
    W8(cell + 56, 1);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00240B80);
      W8(R32(cell + 24 + 4 * i) + 24, 1);
    }
    const u32 selected = static_cast<u32>(Selection(cell));
    W8(R32(cell + 16 + 4 * (1 - selected)) + 71, 1);
    CallArgs(c, 0x00240BD8, game::kOptionMove, {R32(cell + 16 + 4 * selected), 296, 56, 1});
    W8(cell + 58, 2);
  } else if (R8(game::kPadCircle) == 1) {
    if (RS8(R32(cell + 52)) != 1) return;
    PlaySound(c, 0x00240C04, 1003);
    W8(cell + 57, 1);
    W8(cell + 56, 1);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00240C28);
      W8(R32(cell + 16 + 4 * i) + 71, 1);
      W8(R32(cell + 24 + 4 * i) + 24, 1);
    }
    W8(cell + 58, 2);
  }
  HighlightLabels(c, cell);
}

// ---- the submenu's set-up ----

namespace {

constexpr u32 kSetUpFrame = 160;
constexpr u32 kSetUpSaves = 48;  // s0-s5 and ra, 16 bytes apart

}  // namespace

// Builds the control cell of the submenu of mode a0 (low byte) with the texts at a1 and a2, its
// panel group and, in mode 0, its kind-1 cell; v0 = the control cell.
void F_00240CE0(lifted::Context& c) {
  const u32 mode = Lo(c, kA0) & 0xFF, first = Lo(c, kA1), second = Lo(c, kA2);
  const u64 ra = c.gpr[kRa];
  Frame frame(c, kSetUpFrame);
  const u32 sp = frame.Sp();
  for (u32 r = 0; r < 6; ++r) W64(sp + kSetUpSaves + 16 * r, c.gpr[kS0 + r]);
  W64(sp + kSetUpSaves + 96, ra);
  CallArgs(c, 0x00240D0C, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  CallArgs(c, 0x00240D30, game::kStringCopy, {cell + 16, first});
  CallArgs(c, 0x00240D3C, game::kStringCopy, {cell + 48, second});
  W32(cell + 112, first);
  W32(cell + 116, second);
  W32(cell + 96, 0);
  W32(cell + 100, 0);
  W32(cell + 104, 0);
  W32(cell + 108, 0);
  W8(cell + 125, mode);
  W8(cell + 126, 0);
  W8(cell + 127, 0);
  W8(cell + 129, 0);
  W8(cell + 130, 0);
  W16(cell + 120, 0);
  W16(cell + 122, 0);
  W8(cell + 131, 0);
  W8(cell + 132, 0);
  W8(cell + 133, 1);
  if (mode != 0) {
    W32(cell + 80, 0);
    W32(cell + 92, 0);
    W32(cell + 88, 0);
    W32(cell + 96, 0);
    CallArgs(c, 0x00240E50, game::kPanelGroup, {2});
    W32(cell + 84, Lo(c, kV0));
    CallArgs(c, 0x00240E5C, game::kStringLength, {cell + 16});
    const u32 length = Lo(c, kV0);
    W8(cell + 128, 1);
    W8(cell + 124, (length >> 1) & 0xFF);
    W32(cell + 4, game::kPageOne);
  } else {
    W64(sp + 0, R64(game::kSpriteRows + 0));
    W64(sp + 8, R64(game::kSpriteRows + 8));
    W64(sp + 16, R64(game::kSpriteRows + 16));
    W32(sp + 24, R32(game::kSpriteRows + 24));
    W16(sp + 28, 240);
    W16(sp + 30, 384);
    W32(sp + 32, 128);
    W32(sp + 36, 0x57D96);
    W32(sp + 40, 0xF4640);
    W8(sp + 44, 0);
    CallArgs(c, 0x00240DFC, game::kSpriteCell, {0, sp});
    W32(cell + 80, Lo(c, kV0));
    CallArgs(c, 0x00240E08, game::kPanelGroup, {1});
    const u32 group = Lo(c, kV0);
    W32(cell + 92, 0);
    W32(cell + 88, 0);
    W32(cell + 96, 0);
    W32(cell + 84, group);
    CallArgs(c, 0x00240E20, game::kStringLength, {cell + 16});
    const u32 length = Lo(c, kV0);
    W8(cell + 124, (length >> 1) & 0xFF);
    W8(cell + 128, 0);
    W32(cell + 4, game::kPageZero);
  }
  for (u32 r = 0; r < 6; ++r) c.gpr[kS0 + r] = R64(sp + kSetUpSaves + 16 * r);
  Set(c, kV0, cell);
}

// ---- the page routines ----

namespace {

constexpr u32 kTimedRecord = 0x00436A10, kPopupBox = 0x00436A20, kPopupText = 0x00426B28;

// The common guard: the panel group's frame in a state above 1 (unsigned byte +112).
bool FrameBusy(u32 control) { return R8(R32(R32(control + 84) + 44) + 112) > 1; }

void CopyQuadBytes(u32 to, u32 from) {
  W64(to, R64(from));
  W64(to + 8, R64(from + 8));
}

// The selected text and its confirmation byte: the second ones when the signed byte +126 is
// non-zero.
u32 SelectedText(u32 control) { return RS8(control + 126) != 0 ? control + 48 : control + 16; }
u32 SelectedFlag(u32 control) { return RS8(control + 126) != 0 ? control + 132 : control + 131; }

// The timed cell made from the record copy at `box` and its appearing started (calls from `site`
// and `site` + 12); a full pool stops the run, since what the game's code does then is not known.
void MakeTimedCell(Context& c, u32 routine, u32 site, u32 control, u32 box) {
  CallArgs(c, site, game::kBoxCell, {0, 0, 0, box, 0x57D96, 1000000, 0});
  const u32 timed = Lo(c, kV0);
  W32(control + 100, timed);
  if (timed == 0) lifted::UnknownCase(routine, 100);
  CallArgs(c, site + 12, game::kBoxAppear, {timed});
}

// The page is up: phase 1, then the page result step.
void PageUp(u32 control) {
  W8(control + 129, 1);
  W32(control + 4, game::kPageResult);
}

}  // namespace

// Page 0 (a0 = the control cell): builds the text choice cell, then, once it is choosing, shows
// the timed cell and installs the page result step when it is up.
void F_00240EA8(lifted::Context& c) {
  const u32 control = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  CopyQuadBytes(sp, kTimedRecord);
  if (FrameBusy(control)) return;
  if (R32(control + 88) == 0) {
    CallArgs(c, 0x00240F10, game::kChooserMake,
             {control + 126, R32(control + 104), control + 127, control + 16, control + 48, control + 124,
              control + 129});
    W32(control + 88, Lo(c, kV0));
    return;
  }
  if (RS8(R32(control + 88) + 58) != 1) return;
  if (R32(control + 100) == 0) {
    MakeTimedCell(c, game::kPageZero, 0x00240F58, control, sp);
    return;
  }
  const i32 state = RS8(R32(control + 100) + 112);
  if (state == 3) {
    CallArgs(c, 0x00240F80, game::kBoxAppear, {R32(control + 100)});
  } else if (state == 1) {
    PageUp(control);
  }
}

// Page 1 (a0 = the control cell): builds the two-option cell (in mode 1 after the option cell of
// the page-0 choice), then waits for the timed cell; in mode 1 its first completion opens the
// popup instead.
void F_00240FB8(lifted::Context& c) {
  const u32 control = Lo(c, kA0);
  Frame frame(c, 128);
  const u32 sp = frame.Sp();
  CopyQuadBytes(sp, kPopupBox);
  CopyQuadBytes(sp + 16, kTimedRecord);
  if (FrameBusy(control)) return;
  if (R32(control + 92) == 0) {
    const u32 text = SelectedText(control), flag = SelectedFlag(control);
    if (RS8(control + 125) == 1 && R32(control + 104) == 0) {
      CallArgs(c, 0x00241070, game::kOptionMake, {0, text, control + 124, 0});
      W32(control + 104, Lo(c, kV0));
      if (Lo(c, kV0) == 0) lifted::UnknownCase(game::kPageOne, 104);
    }
    CallArgs(c, 0x00241098, game::kTwoOptionMake,
             {static_cast<u32>(RS8(control + 125)), R32(control + 104), control + 126, control + 127, text,
              control + 124, flag, control + 129});
    W32(control + 92, Lo(c, kV0));
    return;
  }
  i32 state = 0;
  if (RS8(control + 125) == 1) {
    if (R32(control + 100) == 0) {
      MakeTimedCell(c, game::kPageOne, 0x002410E0, control, sp + 16);
      return;
    }
    state = RS8(R32(control + 100) + 112);
    lifted::LoopHead(c, 0x00241104);
  } else {
    state = RS8(R32(control + 100) + 112);
  }
  if (state == 3) {
    CallArgs(c, 0x00241110, game::kBoxAppear, {R32(control + 100)});
    return;
  }
  if (state != 1) return;
  if (R8(control + 125) == 0 || RS8(control + 133) != 1) {
    PageUp(control);
    return;
  }
  W32(sp + 36, kPopupText);
  W32(sp + 32, 0xFFFFFFFFu);
  W32(sp + 12, FloatSub(R32(sp + 12), 0x41800000u));
  CallArgs(c, 0x00241174, game::kPopupMake, {sp, 1, sp + 32, 0xFFFFFFFFu});
  W32(control + 108, Lo(c, kV0));
  if (Lo(c, kV0) == 0) lifted::UnknownCase(game::kPageOne, 108);
  PlaySound(c, 0x00241184, 1017);
  const u32 widget = R32(control + 92);
  W8(control + 129, 7);
  W8(widget + 68, 7);
  W32(control + 4, game::kPageResult);
  W8(control + 133, 0);
}

// Page 2 (a0 = the control cell): builds the page-2 widget, then waits for the timed cell.
void F_002411D8(lifted::Context& c) {
  const u32 control = Lo(c, kA0);
  Frame frame(c, 80);
  const u32 sp = frame.Sp();
  if (FrameBusy(control)) return;
  if (R32(control + 96) == 0) {
    const u32 text = SelectedText(control), flag = SelectedFlag(control);
    W16(control + 120, 0);
    W16(control + 122, 0);
    W32(sp + 16, flag);
    W32(sp + 24, control + 129);
    W32(sp + 0, 0);
    W32(sp + 8, 0);
    CallArgs(c, 0x00241278, game::kPageTwoMake,
             {static_cast<u32>(RS8(control + 125)), static_cast<u32>(RS8(control + 127)), R32(control + 104),
              R32(control + 84), control + 126, control + 127, text, control + 124});
    W32(control + 96, Lo(c, kV0));
    return;
  }
  const i32 state = RS8(R32(control + 100) + 112);
  if (state == 3) {
    CallArgs(c, 0x00241298, game::kBoxAppear, {R32(control + 100)});
  } else if (state == 1) {
    PageUp(control);
  }
}

// ---- the page result step ----

namespace {

// A word of the control cell naming a cell, which the routine uses without a test: what it does
// with a zero one is not known (the run stops).
u32 NamedCell(u32 control, u32 offset) {
  const u32 cell = R32(control + offset);
  if (cell == 0) lifted::UnknownCase(game::kPageResult, offset);
  return cell;
}

// The panel group's five part ids (call from `site`): set P, Q or R.
void PartIds(Context& c, u32 control, u32 site, char set) {
  const u32 group = NamedCell(control, 84);
  const u32 none = 0xFFFFFFFFu;
  if (set == 'P') CallArgs(c, site, game::kItemSlots, {group, none, none, 0, 3, none});
  if (set == 'Q') CallArgs(c, site, game::kItemSlots, {group, none, 13, 0, 3, 7});
  if (set == 'R') CallArgs(c, site, game::kItemSlots, {group, none, none, none, none, 11});
}

// The edited text written back to its source (d non-zero) or restored from it, then its
// confirmation byte cleared.
void CopyText(Context& c, u32 control, i32 d, u32 first_site, u32 second_site) {
  const bool second = RS8(control + 126) != 0;
  const u32 buffer = control + (second ? 48 : 16), source = R32(control + (second ? 116 : 112));
  const u32 site = second ? second_site : first_site;
  if (d != 0) {
    CallArgs(c, site, game::kStringCopy, {source, buffer});
  } else {
    CallArgs(c, site, game::kStringCopy, {buffer, source});
  }
  W8(control + (second ? 132 : 131), 0);
}

// The page is done: the timed cell starts closing (call from `site`), phase 2, the exit step.
void PageDone(Context& c, u32 control, u32 site, u32 exit) {
  CallArgs(c, site, game::kTimedClose, {NamedCell(control, 100)});
  W8(control + 129, 2);
  W32(control + 4, exit);
}

}  // namespace

// The page result step (a0 = the control cell): after page 1's popup hands the page back; else
// once the page's widget is done applies its result (the chosen option, the text written back
// or restored), sets the panel group's part ids, starts the timed cell closing and installs the
// page's exit step.
void F_002415E0(lifted::Context& c) {
  const u32 control = Lo(c, kA0);
  Frame frame(c, 80);
  if (RS8(control + 129) == 7) {
    const u32 popup = R32(control + 108);
    if (RS8(popup + 27) != 3) return;
    if (popup != 0) {
      W8(popup + 2, 1);
      W32(control + 108, 0);
    }
    W8(control + 129, 1);
    W8(NamedCell(control, 92) + 68, 1);
    return;
  }
  CallArgs(c, 0x00241658, game::kStringLength, {control + (RS8(control + 126) == 1 ? 48 : 16)});
  W8(control + 124, (Lo(c, kV0) >> 1) & 0xFF);
  const i32 page = RS8(control + 128);
  if (page == 0) {
    const u32 chooser = NamedCell(control, 88);
    if (RS8(chooser + 56) == 0) return;
    if (RS8(chooser + 57) == 0) {
      W32(control + 104, R32(chooser + 16 + 4 * static_cast<u32>(RS8(control + 126))));
      PartIds(c, control, 0x002416E0, 'P');
      PageDone(c, control, 0x002416E8, game::kExitZero);
    } else {
      PartIds(c, control, 0x00241714, 'P');
      PageDone(c, control, 0x0024171C, game::kExitZero);
    }
    return;
  }
  if (page == 1) {
    const u32 widget = NamedCell(control, 92);
    if (RS8(widget + 69) == 0) return;
    if (RS8(widget + 70) == 0) {
      PartIds(c, control, 0x0024176C, 'Q');
    } else {
      CopyText(c, control, RS8(widget + 72), 0x002417B0, 0x002417C4);
      if (RS8(control + 125) == 0) {
        PartIds(c, control, 0x002417EC, 'P');
      } else {
        PartIds(c, control, 0x0024180C, 'R');
      }
    }
    PageDone(c, control, 0x00241814, game::kExitOne);
    return;
  }
  if (page == 2) {
    const u32 widget = NamedCell(control, 96);
    if (RS8(widget + 200) == 0) return;
    if (RS8(widget + 202) == 0) {
      if (RS8(widget + 207) != 0) {
        PartIds(c, control, 0x0024186C, 'Q');
      } else {
        PartIds(c, control, 0x00241928, 'P');
      }
    } else {
      CopyText(c, control, RS8(widget + 204), 0x002418C8, 0x002418DC);
      if (RS8(control + 125) == 0) {
        PartIds(c, control, 0x00241904, 'P');
      } else {
        PartIds(c, control, 0x00241928, 'R');
      }
    }
    PageDone(c, control, 0x00241930, game::kExitTwo);
  }
}

// ---- the page-0 exit step ----

namespace {

// The cell that the control cell's word at +offset names, halted: 1 at its halt byte, then 0 in
// the word; a word that is 0 is left alone.
void HaltNamed(u32 control, u32 offset) {
  const u32 cell = R32(control + offset);
  if (cell == 0) return;
  W8(cell + 2, 1);
  W32(control + offset, 0);
}

}  // namespace

// Page 0's exit step (a0 = the control cell): once the text choice cell and the panel group have
// settled, ends the submenu after a cancel or moves on to page 1 after a choice.
void F_002412D0(lifted::Context& c) {
  const u32 control = Lo(c, kA0);
  const u32 group = R32(control + 84);
  const u32 chooser = R32(control + 88);
  if (group == 0) lifted::UnknownCase(game::kExitZero, 84);
  if (chooser == 0) lifted::UnknownCase(game::kExitZero, 88);
  const u32 frame = R32(group + 44);
  if (frame == 0) lifted::UnknownCase(game::kExitZero, 44);
  if (RS8(chooser + 57) != 0) {
    const i32 state = RS8(frame + 112);
    if (state == 0) {
      lifted::LoopHead(c, 0x0024130C);
    } else if (state != 7) {
      return;
    }
    const u32 kind_one = R32(control + 80);
    W8(control + 130, 1);
    if (kind_one != 0) {
      W8(kind_one + 2, 1);
      W32(control + 80, 0);
    }
    HaltNamed(control, 84);
    HaltNamed(control, 88);
    HaltNamed(control, 100);
    W32(control + 4, 0);
    return;
  }
  if (RS8(chooser + 58) != 3) {
    if (RS8(group + 49) != 1) return;
    lifted::LoopHead(c, 0x00241380);
  }
  W8(control + 128, 1);
  W8(control + 129, 0);
  W32(control + 4, game::kPageOne);
  W8(chooser + 2, 1);
  W32(control + 88, 0);
}

// ---- the exit steps of pages 1 and 2 ----

namespace {

// The two members of the family: the widget word, the widget's outcome, state and answer bytes,
// and the budget points (the third only page 1's).
struct PageExit {
  u32 routine, widget_word, outcome, state, answer;
  u32 mode_one_head, decided_head, page_zero_head;
};

void ExitPage(Context& c, const PageExit& m) {
  const u32 control = Lo(c, kA0);
  const u32 group = R32(control + 84);
  if (group == 0) lifted::UnknownCase(m.routine, 84);
  const u32 frame = R32(group + 44);
  const u32 widget = R32(control + m.widget_word);
  if (frame == 0) lifted::UnknownCase(m.routine, 44);
  if (widget == 0) lifted::UnknownCase(m.routine, m.widget_word);
  const i32 mode = RS8(control + 125);
  i32 v = 0;
  bool go = false;
  if (mode == 1 && RS8(widget + m.outcome) != 0) {
    if (RS8(widget + m.state) != 3) return;
    if (RS8(frame + 112) != 0) return;
    lifted::LoopHead(c, m.decided_head);
    v = RS8(widget + m.answer);
  } else {
    if (mode == 1) lifted::LoopHead(c, m.mode_one_head);
    if (RS8(widget + m.state) == 3) {
      go = true;
    } else if (RS8(group + 49) == 1) {
      lifted::LoopHead(c, m.decided_head);
      go = true;
    }
    if (!go) return;
    v = RS8(widget + m.answer);
  }
  const bool page_one = m.widget_word == 92;
  u32 next = 0;
  if (v != 0) {
    W8(control + 128, 2);
    if (!page_one) W8(control + 129, 0);
    next = game::kPageTwo;
  } else if (!page_one && RS8(widget + 202) == 0) {
    W8(control + 128, 1);
    W8(control + 129, 0);
    next = game::kPageOne;
  } else if (RS8(control + 125) == 0) {
    W8(control + 128, 0);
    if (page_one) {
      lifted::LoopHead(c, m.page_zero_head);
    } else {
      W8(control + 129, 0);
    }
    next = game::kPageZero;
  }
  if (next != 0) {
    W32(control + 4, next);
    if (page_one) W8(control + 129, 0);
    HaltNamed(control, m.widget_word);
    return;
  }
  W8(control + 130, 1);
  HaltNamed(control, 84);
  HaltNamed(control, 100);
  HaltNamed(control, m.widget_word);
}

}  // namespace

// Page 1's exit step (a0 = the control cell): once the two-option cell and the panel group have
// settled, moves on to page 2 or page 0, or ends the submenu.
void F_002413B0(lifted::Context& c) { ExitPage(c, {0x002413B0, 92, 70, 68, 70, 0x00241408, 0x00241428, 0x0024149C}); }

// Page 2's exit step (a0 = the control cell): once the page-2 widget and the panel group have
// settled, runs page 2 again or moves on to page 1 or page 0, or ends the submenu.
void F_002414C0(lifted::Context& c) { ExitPage(c, {0x002414C0, 96, 202, 199, 207, 0x00241518, 0x00241538, 0}); }

// ---- the first submenu's set-up and build step ----

namespace {

constexpr u32 kFirstBoxes = 0x00436A30;
constexpr u32 kBuildFrame = 256, kBuildSaveF20 = 224;
constexpr u32 kBox0 = 0, kBox1 = 16, kBox3 = 48, kBox4 = 64, kEntries = 80;

// A SubmenuLabelCell of variant 0 over the box at `box` (call from `site`), stored at cell +slot
// and started appearing (call from `appear_site`) unless its pool was full.
void MakeLabel(Context& c, u32 site, u32 appear_site, u32 cell, u32 slot, u32 box, u32 x, u32 text, u32 flag) {
  CallArgs(c, site, game::kLabel, {0, box, 1, x, 5, text, 0, flag});
  const u32 label = Lo(c, kV0);
  W32(cell + slot, label);
  if (label != 0) CallArgs(c, appear_site, game::kLabelAppear, {label});
}

void AddToFloat(u32 a, u32 f) { W32(a, FloatAdd(R32(a), f)); }

}  // namespace

// The first submenu's set-up: the control cell from pool 0 with its panel group (variant 3) and
// empty widget slots; v0 = the cell.
void F_00241AF0(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x00241B00, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  W8(cell + 0, 0);
  W32(cell + 4, game::kFirstBuild);
  W8(cell + 64, 0);
  W8(cell + 65, 0);
  W8(cell + 66, 0);
  W8(cell + 67, 1);
  CallArgs(c, 0x00241B3C, game::kPanelGroup, {3});
  W32(cell + 16, Lo(c, kV0));
  W32(cell + 20, 0);
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, 0x00241B58);
    W32(cell + 24 + 4 * i, 0);
    W32(cell + 36 + 4 * i, 0);
    W32(cell + 44 + 4 * i, 0);
    W32(cell + 52 + 4 * i, 0);
  }
  W32(cell + 32, 0);
  Set(c, kV0, cell);
}

// The first submenu's build step (a0 = the control cell): one group of widgets a frame (row 0,
// row 1, the frame), then, once the frame is shown, the opening popup and the choose step.
void F_00241B98(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, kBuildFrame);
  const u32 sp = frame.Sp();
  for (u32 r = 0; r < 3; ++r) W32(sp + kBuildSaveF20 + 8 * r, c.fpr[20 + r]);
  struct Restore {
    Context& c;
    u32 sp;
    ~Restore() {
      for (u32 r = 0; r < 3; ++r) c.fpr[20 + r] = R32(sp + kBuildSaveF20 + 8 * r);
    }
  } restore{c, sp};
  for (u32 k = 0; k < 80; k += 8) W64(sp + k, R64(kFirstBoxes + k));
  if (R8(R32(R32(cell + 16) + 44) + 112) > 1) return;
  const u32 box1 = sp + kBox1, box3 = sp + kBox3;
  if (R32(cell + 24) == 0) {
    MakeLabel(c, 0x00241C88, 0x00241C9C, cell, 24, box1, 8, 0x00426C50, 1);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00241CC0);
      MakeLabel(c, 0x00241CE4, 0x00241CF4, cell, 36 + 4 * i, box3, i == 0 ? 15 : 27, 0x00426CB0 + 32 * i,
                i == 0 ? 1 : 0);
      W32(box3 + 0, 0x439B0000u);  // 310.0
      W32(box3 + 8, 0x43CE0000u);  // 412.0
    }
    return;
  }
  if (R32(cell + 28) == 0) {
    AddToFloat(box1 + 4, 0x42000000u);  // 32.0
    AddToFloat(box1 + 12, 0x42000000u);
    MakeLabel(c, 0x00241D6C, 0x00241D80, cell, 28, box1, 8, 0x00426C90, 0);
    W32(box3 + 0, 0x439B0000u);
    W32(box3 + 8, 0x43CE0000u);
    AddToFloat(box3 + 4, 0x42000000u);
    AddToFloat(box3 + 12, 0x42000000u);
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00241DD0);
      MakeLabel(c, 0x00241DF4, 0x00241E04, cell, 48 - 4 * i, box3, i == 0 ? 33 : 39, 0x00426D30 + 4 * i,
                i == 0 ? 2 : 0);
      W32(box3 + 0, 0x434C0000u);  // 204.0
      W32(box3 + 8, 0x43990000u);  // 306.0
    }
    return;
  }
  if (R32(cell + 20) == 0) {
    CallArgs(c, 0x00241E54, game::kBoxCell, {0, 0, 0, sp + kBox0, 0x57D96, 1000000, 0});
    const u32 timed = Lo(c, kV0);
    W32(cell + 20, timed);
    if (timed != 0) CallArgs(c, 0x00241E60, game::kBoxAppear, {timed});
    return;
  }
  if (RS8(R32(cell + 20) + 112) != 1) return;
  PlaySound(c, 0x00241E80, 1017);
  W32(sp + kEntries + 8, 0xFFFFFFFFu);
  W32(sp + kEntries + 0, 0xFFFFFFFFu);
  W32(sp + kEntries + 12, 0x00426D70);
  W32(sp + kEntries + 4, 0x00426D50);
  CallArgs(c, 0x00241EB4, game::kPopupMake, {sp + kBox4, 2, sp + kEntries, 0xFFFFFFFFu});
  const u32 popup = Lo(c, kV0);
  W8(cell + 65, 7);
  W32(cell + 4, game::kFirstChoose);
  W32(cell + 60, popup);
}

// ---- the first submenu's choose step ----

namespace {

constexpr u32 kConfirmBox = 0x00436A80, kConfirmText = 0x00426DB0;
constexpr u32 kChooseFrame = 128;

// Halts the popup at word +60 and clears the word.
void ReleasePopup(u32 cell) {
  const u32 popup = R32(cell + 60);
  if (popup == 0) return;
  W8(popup + 2, 1);
  W32(cell + 60, 0);
}

void SetGroupItems(Context& c, u32 group, u32 a, u32 b, u32 d, u32 e, u32 f) {
  CallArgs(c, 0x00242318, game::kItemSlots, {group, a, b, d, e, f});
}

}  // namespace

// The first submenu's choose step (a0 = the control cell): waits out the opening popup, moves
// between the two rows and toggles their settings, confirms through a popup and closes the
// screen, then ends the submenu once its frame has closed.
void F_00241F08(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, kChooseFrame);
  const u32 sp = frame.Sp();
  W64(sp + 0, R64(kConfirmBox));
  W64(sp + 8, R64(kConfirmBox + 8));
  const i32 phase = RS8(cell + 65);
  if (phase == 2) {
    if (RS8(R32(cell + 20) + 112) == 3) {
      W8(cell + 66, 1);
      W32(cell + 4, 0);
    }
    return;
  }
  if (phase == 1) {
    if (Acts(game::kDown)) {
      lifted::LoopHead(c, 0x00241FC0);
      PlaySound(c, 0x00241FC4, 1001);
      lifted::LoopHead(c, 0x00241FF0);
      i32 row = RS8(cell + 64) + 1;
      if (row >= 2) row = 0;
      W8(cell + 64, static_cast<u32>(row));
    } else if (Acts(game::kUp)) {
      lifted::LoopHead(c, 0x00242028);
      PlaySound(c, 0x0024202C, 1001);
      lifted::LoopHead(c, 0x00242054);
      i32 row = RS8(cell + 64) - 1;
      if (row < 0) row = 1;
      W8(cell + 64, static_cast<u32>(row));
    } else if (Acts(game::kRight) || Acts(game::kLeft)) {
      lifted::LoopHead(c, 0x00242090);
      lifted::LoopHead(c, 0x002420C8);
      PlaySound(c, 0x002420C8, 1001);
      const i32 row = RS8(cell + 64);
      if (row == 0) W8(game::kLevelOff, 1 - R8(game::kLevelOff));
      if (row == 1) W8(game::kSettingRow1, 1 - R8(game::kSettingRow1));
    }
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, 0x00242138);
      const i32 row = RS8(cell + 64);
      W8(R32(cell + 24 + 4 * i) + 25, static_cast<i32>(i) == row ? 1 : 0);
      W32(sp + 32, R32(cell + (i == 0 ? 36 : 48)));
      W32(sp + 36, R32(cell + (i == 0 ? 40 : 44)));
      const u32 v = R8(i == 0 ? game::kLevelOff : game::kSettingRow1);
      for (u32 j = 0; j < 2; ++j) {
        lifted::LoopHead(c, 0x002421A8);
        const u32 highlight = j != v ? 0 : (static_cast<i32>(i) == RS8(cell + 64) ? 1 : 2);
        W8(R32(sp + 32 + 4 * j) + 25, highlight);
      }
    }
    if (R8(game::kPadCross) == 1 || R8(game::kPadCircle) == 1) {
      W32(sp + 16, 0xFFFFFFFFu);
      W32(sp + 20, kConfirmText);
      CallArgs(c, 0x0024222C, game::kPopupMake, {sp, 1, sp + 16, 0});
      W32(cell + 60, Lo(c, kV0));
      PlaySound(c, 0x0024223C, 1017);
      W8(cell + 65, 7);
      SetGroupItems(c, R32(cell + 16), 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 3, 0xFFFFFFFFu);
    }
    return;
  }
  if (phase != 7) return;
  const u32 group = R32(cell + 16);
  if (RS8(group + 49) != 1) return;
  const u32 popup = R32(cell + 60);
  if (popup == 0) lifted::UnknownCase(game::kFirstChoose, 60);
  if (RS8(popup + 27) != 3) return;
  if (RS8(cell + 67) == 1) {
    ReleasePopup(cell);
    W8(cell + 65, 1);
    W8(cell + 67, 0);
    return;
  }
  const i32 answer = RS8(popup + 25);
  if (answer == -1 || answer == 1) {
    if (answer == 1) lifted::LoopHead(c, 0x002422F0);
    ReleasePopup(cell);
    W8(cell + 65, 1);
    SetGroupItems(c, R32(cell + 16), 0xFFFFFFFFu, 10, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
    return;
  }
  ReleasePopup(cell);
  W8(group + 48, 1);
  for (u32 k = 0; k < 2; ++k) {
    lifted::LoopHead(c, 0x00242358);
    W8(R32(cell + 24 + 4 * k) + 24, 1);
    W8(R32(cell + 36 + 4 * k) + 24, 1);
    W8(R32(cell + 44 + 4 * k) + 24, 1);
  }
  W8(R32(cell + 20) + 113, 1);
  W8(cell + 65, 2);
}

// ---- the submenu machine preview ----

namespace {

constexpr u32 kLightDirections = 0x00426E40, kLightColours = 0x00426E80;
constexpr u32 kViewYScale = 0x004400A8, kViewFarBound = 0x004400AC;
constexpr u32 kPreviewFrame = 720;

// The rotation of the model matrix by the wrapped angle at `angle` (wrap call from `wrap_site`,
// rotation from `site` with a0 = the model matrix and a1 = `source`).
void RotateModel(Context& c, u32 angle, u32 wrap_site, u32 site, u32 rotation, u32 matrix, u32 source) {
  c.fpr[12] = R32(angle);
  CallFrom(c, wrap_site, game::kWrap);
  c.fpr[12] = c.fpr[0];
  CallArgs(c, site, rotation, {matrix, source});
}

// X*Y with the rows of Y at y into vf16-vf19 and those of X at x into vf22-vf25; the product in
// vf22-vf25, stored at `to`.
void MatrixProduct(Context& c, u32 x, u32 y, u32 to) {
  for (u32 r = 0; r < 4; ++r) LoadVf(c, 16 + r, y + 16 * r);
  for (u32 r = 0; r < 4; ++r) LoadVf(c, 22 + r, x + 16 * r);
  for (u32 r = 0; r < 4; ++r) VuTransformPoint(c, 22 + r, 16);
  for (u32 r = 0; r < 4; ++r) StoreVf(c, 22 + r, to + 16 * r);
}

}  // namespace

// The preview gate (a0 = the SubmenuPreviewRecord): draws every slot in use whose word at
// 0x426ec0 is not -1; v0 = 0.
void F_00242520(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 96);
  for (u32 j = 0; j < 15; ++j) {
    lifted::LoopHead(c, 0x00242558);
    if (RS16(record + 48 + 64 * j) == -1) continue;
    if (RS32(game::kSourceTable + 4 * j) == -1) continue;
    Set(c, kA1, j);
    CallFrom(c, 0x00242574, game::kDrawPreviewSlot);
  }
  Set(c, kV0, 0);
}

// One slot of the machine preview (a0 = the record, a1 = the slot): the model matrix, the light
// tables, the view-screen matrix and the GIF tag words, then for each sub-model with parts the
// part loop: the part matrix, the three matrix products and the vertex, lighting and submit steps.
void F_002425B0(lifted::Context& c) {
  const u32 record = Lo(c, kA0), slot = Lo(c, kA1);
  Frame frame(c, kPreviewFrame);
  const u32 sp = frame.Sp();
  W32(sp + 496, slot);
  W32(sp + 704, c.fpr[20]);
  W32(sp + 500, record + 1024 + 16 * slot);
  const u32 model = record + 1344;
  RotateModel(c, record + 1304, 0x00242604, 0x00242614, game::kRotZ, model, game::kPreviewMatrix);
  RotateModel(c, record + 1296, 0x0024261C, 0x0024262C, game::kRotateX, model, model);
  RotateModel(c, record + 1300, 0x00242634, 0x00242644, game::kRotateY, model, model);
  StoreQuad(model + 48, LoadQuad(record + 1280));
  LoadVf(c, 16, record + 1312);
  for (u32 r = 0; r < 4; ++r) LoadVf(c, 22 + r, model + 16 * r);
  for (u32 r = 0; r < 3; ++r) VuFmac(c, kFmacMul, kFmacVector, false, 22 + r, 22 + r, 16, 0xE);
  StoreVf(c, 25, model + 48);
  for (u32 r = 0; r < 3; ++r) StoreVf(c, 22 + r, model + 16 * r);

  W32(sp + 512, sp + 336);
  W32(sp + 520, sp + 272);
  W32(sp + 516, sp + 144);
  W32(sp + 524, sp + 400);
  for (u32 n = 0; n < 3; ++n) {
    lifted::LoopHead(c, 0x002426C0);
    LoadVf(c, 16, kLightDirections + 16 * n);
    VuFmac(c, kFmacMul, kFmacVector, false, 17, 16, 16, 0xE);
    VuFmac(c, kFmacAdd, kFmacLaneX, false, 17, 17, 17, 0x2);
    VuFmac(c, kFmacAdd, kFmacLaneY, false, 17, 17, 17, 0x2);
    lifted::Cop2Slow(c, 0x4B1103BD);  // VSQRT Q, vf17z
    lifted::Cop2Slow(c, 0x4A0003BF);  // VWAITQ
    VuFmac(c, kFmacMul, kFmacQ, false, 17, 0, 0, 0xF);
    lifted::Cop2Slow(c, 0x4BF103BC);  // VDIV Q, vf0w, vf17w
    lifted::Cop2Slow(c, 0x4A0003BF);
    VuFmac(c, kFmacMul, kFmacQ, false, 16, 16, 0, 0xE);
    StoreVf(c, 16, R32(sp + 512) + 16 * n);
  }
  for (u32 n = 0; n < 3; ++n) {
    lifted::LoopHead(c, 0x00242718);
    for (u32 k = 0; k < 3; ++k) {
      lifted::LoopHead(c, 0x00242730);
      W32(R32(sp + 520) + 16 * k + 4 * n, R32(R32(sp + 512) + 16 * n + 4 * k));
    }
  }
  for (u32 r = 0; r < 4; ++r) StoreQuad(R32(sp + 524) + 16 * r, LoadQuad(kLightColours + 16 * r));
  W32(sp + 504, 0);

  Set(c, kA0, R32(sp + 516));
  W32(sp + 0, 0x48800000u);  // 262144.0
  CallFloats(c, 0x002427C4, game::kViewScreenMatrix,
             {0x44000000u, 0x3F800000u, R32(kViewYScale), 0x45000000u, 0x45000000u, 0, R32(kViewFarBound),
              0x3F800000u});
  W32(sp + 472, 0x412);
  W32(sp + 480, 2);
  W32(sp + 484, 0x10000000);
  W32(sp + 488, 14);
  W32(sp + 476, 0);
  W32(sp + 492, 0);

  u32 q = R32(R32(sp + 500));
  if (R32(q + 8) != 0) {
    for (;;) {
      lifted::LoopHead(c, 0x00242808);
      const u32 k = R32(sp + 504);
      W32(sp + 528, 4 * k);
      const i32 count = RS32(q + 4 * k);
      u32 mesh = R32(q + 8 + 4 * k) + 16;
      u32 buffers = R32(q + 40 + 4 * k);
      if (count > 0) {
        W32(sp + 508, model);
        c.fpr[20] = 0x43000000u;  // 128.0
        for (i32 i = 0;;) {
          lifted::LoopHead(c, 0x00242860);
          CallArgs(c, 0x0024286C, game::kPEntry,
                   {record, R32(sp + 496), R32(sp + 504), static_cast<u32>(i), sp + 16});
          if (V0(c) != -1) {
            MatrixProduct(c, sp + 16, R32(sp + 508), sp + 80);
            MatrixProduct(c, sp + 80, R32(sp + 516), sp + 208);
            for (u32 r = 0; r < 4; ++r) LoadVf(c, 1 + r, sp + 208 + 16 * r);
            CallArgs(c, 0x00242984, game::kVertexStep,
                     {R32(buffers + 16), R32(buffers + 0), R32(buffers + 8), R16(mesh + 56)});
            MatrixProduct(c, sp + 80, R32(sp + 520), R32(sp + 512));
            for (u32 r = 0; r < 3; ++r) LoadVf(c, 5 + r, R32(sp + 512) + 16 * r);
            for (u32 r = 0; r < 4; ++r) LoadVf(c, 8 + r, R32(sp + 524) + 16 * r);
            CallArgs(c, 0x00242A2C, game::kLight,
                     {record + 1328, R32(buffers + 20), R32(buffers + 4), R16(mesh + 64)});
            c.fpr[0] = R32(record + 1340);
            const bool opaque = FloatEqual(c.fpr[0], c.fpr[20]);
            W32(sp + 0, R32(buffers + 8));
            W32(sp + 8, opaque ? 0 : 1);
            const u32 table = R32(R32(R32(sp + 500)) + 8 + R32(sp + 528));
            CallArgs(c, 0x00242A8C, game::kSubmit,
                     {R32(sp + 500), table, mesh, buffers, sp + 464, sp + 480, R32(buffers + 0), R32(buffers + 4)});
            mesh += 80;
            buffers += 32;
          }
          Set(c, kA1, R32(sp + 496));
          ++i;
          if (!(i < count)) break;
        }
      }
      const u32 next = R32(sp + 504) + 1;
      W32(sp + 504, next);
      if (next > 1) break;
      q = R32(R32(sp + 500));
      if (R32(q + 8 + 4 * next) == 0) break;
    }
  }
  c.fpr[20] = R32(sp + 704);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00240268, F_00240268, nullptr, 1504},
    {0x00240848, F_00240848, nullptr, 248},
    {0x00240940, F_00240940, nullptr, 928},
    {0x00240CE0, F_00240CE0, nullptr, 452},
    {0x00240EA8, F_00240EA8, nullptr, 272},
    {0x00240FB8, F_00240FB8, nullptr, 544},
    {0x002411D8, F_002411D8, nullptr, 248},
    {0x002412D0, F_002412D0, nullptr, 220},
    {0x002413B0, F_002413B0, nullptr, 272},
    {0x002414C0, F_002414C0, nullptr, 284},
    {0x002415E0, F_002415E0, nullptr, 904},
    {0x00241968, F_00241968, nullptr, 388},
    {0x00241AF0, F_00241AF0, nullptr, 168},
    {0x00241B98, F_00241B98, nullptr, 880},
    {0x00241F08, F_00241F08, nullptr, 1200},
    {0x002423B8, F_002423B8, nullptr, 356},
    {0x00242520, F_00242520, nullptr, 144},
    {0x002425B0, F_002425B0, nullptr, 1360},
};
// clang-format on
