// The first-screen submenu (guest 0x25c200-0x25e76f): its set-up `F_0025C200` (below); its
// engine, the per-frame driver that switches states and calls each state's six routines from
// `FirstScreenStateTable` (0x428640, 24 bytes a state) with the repeat counts of `FirstScreenRepeatTable` (0x428030),
// and the draw step that calls a state's first or second draw routine; the list state's enter routine (the background
// read of the picture file 1998), its step routine that builds the screen (the list rows, two text boxes, panel 1 and
// panels 2 to 4), its every-frame routine (exit check and the two window cues), the message box builder, the list
// routine (its next-state routine) and the list state's two draw routines; and of the two memory-card states, the
// enter, step and every-frame routines of the card operation state and the card list state (window layouts 0 and 1, the
// 28 hidden message windows, the card list rows, the card file records and the start of the card operation or request),
// the card operation state's routine (status messages, slot floats, card step, pad input, window actions, closing) and
// its two draw routines (the shown message windows, the two card slot panels and the icons). Every routine finds the
// 109,696-byte `FirstScreenWork` record through the word 0x44111c, read again before each use of the record.
//
// The set-up, run once per launch of the first screen by the submenu's per-frame driver,
// carves the 109,696-byte `FirstSubmenuWorkArea` and two 128-byte aligned buffers (the save-data
// image, 29,744 bytes, and a 17,440-byte buffer) out of the menu memory pool at [0x440b94],
// keeping the free pointer 0x44163c after each area; clears the work area, requests state 1, fills
// the two entry lists and the three start flags from the launching screen's request words
// 0x440fa8-0x440fbc (consuming 0x440fb4, 0x440fb8 and 0x440fbc), picks the pad repeat record, sets
// the key repeat of six menu buttons and writes the two `WindowLayoutRecord`s of the
// `FirstScreenState` block at [0x440dc4] (record 0 at +0, record 1 at +80).
//
// How it is written:
//  - The set-up keeps a 48-byte frame and stores nothing in it; its call sites are the
//    game's (the return addresses less 8). It has no loop, so it charges nothing.
//  - The driver keeps ra (and s0-s2, whose values stay in host locals) in a 64-byte frame; its
//    calls stand at entry + 8 (the one-time set-up), + 16 (every frame), + 24 (enter), + 32 (the
//    disc read poll), + 40 (step) and + 48 (next state).
//  - The step routine works in a 224-byte frame, the text boxes' ninth float at sp + 0; the
//    message box builder in a 192-byte frame (ninth float at sp + 0, the text at sp + 16, the
//    width and height at sp + 144 and sp + 148); the first draw routine in a 208-byte frame (the
//    text colour quadruple at sp + 16, the message box and second text box addresses at sp + 32
//    and sp + 36); the every-frame routine in 64 bytes and the second draw routine in 96.
//  - A call made in a loop keeps its one site; the first draw routine's panel loop has its boxed
//    panel call at one site and its three content drawers at sites of their own.
//  - The loops over rows and over the window cue counts charge one unit a pass at their
//    routine's entry.
//  - The list routine continues at the code address that word c - 1 of the action table at
//    0x437ce0 (game data, read at each confirm) holds, and is written in the per-instruction
//    form: its entry, the blocks 0x25d240 (W+16 = 2) and 0x25d250 (W+16 = 5) and the start of
//    closing 0x25d484 cut it into stretches, each charged on every arrival, one unit for each of
//    its instructions up to the next named address (190, 4, 141 and 49); a table word inside a
//    stretch enters it there (charged from that instruction, its step run as from its first),
//    and a word outside the routine is a tail jump. Its row loops charge each further pass one
//    unit at their stretch's first address. It keeps its saved registers in host locals in a
//    176-byte frame; the window close stands at 0x25d48c.
//  - With no list rows the cursor moves play their sound and leave the cursor as it is.
//  - The card operation state routine continues at the code address that entry status + 4 of
//    the card status table at 0x437d00 (game data) holds, and is written in the per-instruction
//    form: its known addresses (its entry, 0x25dc00, 0x25dc20, 0x25dc3c, the four message blocks
//    0x25dc6c, 0x25dc74, 0x25dc7c, 0x25dc84, the message call 0x25dc88, 0x25dc90, 0x25dca0,
//    0x25dca4, 0x25dd50, 0x25dd58, 0x25de6c, 0x25df24, 0x25df34, 0x25e080, 0x25e084, 0x25e0c4,
//    0x25e1ac, the returns 0x25e230 and 0x25e234, 0x25e23c, 0x25e244, 0x25e248, 0x25e26c,
//    0x25e270 and the epilogue 0x25e274 and 0x25e278) cut it into stretches, each charged on
//    every arrival for its instructions up to the next; a table word inside a stretch enters it
//    there, one outside the routine is a tail jump. The message number of the blocks travels in
//    a0 to the call at 0x25dc88, the card step's result in v1, W in v0 between a return's two
//    stretches. Its window and slot loops charge each further pass one unit at their stretch's
//    first address. Its calls stand at the first address of the stretch that makes them + 8,
//    + 16, ... in the order written (the message call at 0x25dc88 and the end of the card
//    request at 0x25e23c stand there); it keeps its saved registers in host locals in a 160-byte
//    frame.
//  - The card states' routines open the game's frames (32, 80, 64, 48 and 112 bytes; the enter
//    routines none); the second card draw copies the slot position table to sp + 0 and sp + 16
//    as two doublewords. Their loops (the two layout records, the 28 windows, the rows, the
//    slots, the -1 words) charge one unit a pass at their routine's entry.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the set-up ----

// ---- globals ----

constexpr u32 kDriverTable1 = 0x00428034;

// ---- sizes ----

constexpr u32 kWorkAreaBytes = 109696, kWorkAreaWords = 27424, kSaveImageBytes = 29744,
              kSecondBufferBytes = 17440;


// ---- routines ----

// ---- guest words and game data ----

constexpr u32 kFirstLabel = 0x00437CA0, kSecondLabel = 0x004410C8;
constexpr u32 kKindOneText = 0x00437CB0, kKindTwoText = 0x00437CC8;

// ---- `FirstScreenWork` ----

constexpr u32 kRows = 928, kRowStride = 160, kMessageBox = 1888, kFirstTextBox = 2272,
              kSecondTextBox = 2656, kPanelOne = 3040, kPanelTwo = 3200, kPanelStride = 112;

// ---- float constants ----

constexpr u32 k2 = 0x40000000, k4 = 0x40800000, k5 = 0x40A00000, k8 = 0x41000000, k16 = 0x41800000,
              k24 = 0x41C00000, k32 = 0x42000000, k48 = 0x42400000, k52 = 0x42500000, k56 = 0x42600000,
              k64 = 0x42800000, k112 = 0x42E00000, k172 = 0x432C0000, k180 = 0x43340000,
              k212 = 0x43540000, k224 = 0x43600000, k280 = 0x438C0000, k284 = 0x438E0000,
              k304 = 0x43980000, k320 = 0x43A00000, k356 = 0x43B20000;

u32 RowCount() { return static_cast<u32>(RS32(game::kFirstCount)); }

// A text box set-up: a0 record, a1 scheme, a2 label, a3 text; f12-f19 and the ninth float
// (stack word sp + 0 of the caller's frame).
void SetUpTextBox(Context& c, u32 site, u32 sp, u32 box, u32 scheme, u32 label, u32 text,
                  std::initializer_list<u32> floats, u32 ninth) {
  W32(sp, ninth);
  PutArgs(c, {box, scheme, label, text});
  CallFloats(c, site, game::kWindowInit, floats);
}


// ---- the list routine ----

bool ListNamed(u32 t) {
  return t == game::kFirstScreenListRun || t == game::kListReturnTwo || t == game::kListReturnFive ||
         t == game::kListClose25D484;
}

// The addresses the list routine computes at its entry and keeps for the whole call.
struct ListRecords {
  u32 box, text_one, text_two, panel_one, panel_two, panel_three, panel_four;
};

// How the entry stretch of the list routine ends: a return with v0, the start of closing, or a
// jump to a code address of the action table.
struct ListExit {
  enum Kind { kReturn, kClose, kJump } kind;
  u32 value;
};

u32 ListRow(u32 i) { return WorkBlock() + kRows + kRowStride * i; }

// The text boxes and panels advanced one frame, from the stretch's sites from site on.
void AdvanceSideRecords(Context& c, u32 site, const ListRecords& k) {
  CallArgs(c, site, game::kPanelRun, {k.text_one});
  CallArgs(c, site + 8, game::kPanelRun, {k.text_two});
  CallArgs(c, site + 16, game::kAnimate, {k.panel_one});
  CallArgs(c, site + 24, game::kAdvancePanel, {k.panel_two});
  CallArgs(c, site + 32, game::kAdvancePanel, {k.panel_three});
  CallArgs(c, site + 40, game::kAdvancePanel, {k.panel_four});
}

// The cursor row index after a move from the row number n: (n + N + step) mod N, the remainder
// taking the dividend's sign; with no rows the cursor stays.
void MoveCursor(i32 step) {
  const u32 w = WorkBlock();
  const i32 rows = RS32(game::kFirstCount);
  if (rows == 0) return;
  const i32 n = RS16(w + 914);
  const i32 dividend = static_cast<i32>(static_cast<u32>(n) + static_cast<u32>(rows) + static_cast<u32>(step));
  const u32 index = static_cast<u32>(static_cast<i64>(dividend) % static_cast<i64>(rows));
  W16(w + 912, index);
  W16(w + 914, index + 1);
}

// The list routine's entry stretch: exit requests, closing, input, row marks and the row pass.
ListExit ListStep(Context& c, const ListRecords& k) {
  constexpr u32 e = game::kFirstScreenListRun;
  u32 w = WorkBlock();
  const u32 exit = R8(w + 19) != 0 ? 2 : (R8(w + 20) != 0 || RS8(w + 21) != 0) ? 1 : 0;
  if (exit != 0) {
    W8(w + 17, exit);
    W8(w + 3542, 0);
    return {ListExit::kReturn, 2};
  }
  if (R8(w + 3) != 0) {
    const u32 raised = R8(w + 3) == 255 ? 255 : R8(w + 3) + 1;
    W8(w + 3, raised);
    AdvanceSideRecords(c, e + 8, k);
    u32 rest = 0;
    for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(RowCount()); ++i) {
      if (i != 0) lifted::LoopHead(c, e);
      const u32 row = ListRow(i);
      CallArgs(c, e + 56, game::kAnimate, {row});
      if (R8(row + 32) == 2 && R8(row + 33) != 0) ++rest;
    }
    w = WorkBlock();
    if (raised < 16 || rest != RowCount()) return {ListExit::kReturn, R8(w + 0)};
    if (R8(w + 16) != 0) return {ListExit::kReturn, R8(w + 16)};
    W8(w + 4, 1);
    return {ListExit::kReturn, R8(WorkBlock() + 0)};
  }
  bool cancel_test = true;
  if (R8(w + 918) != 0) {
    cancel_test = false;
    CallArgs(c, e + 64, game::kPanelRun, {k.box});
    w = WorkBlock();
    const u32 kind = R8(w + 918);
    if (kind == 1) {
      if (R8(k.box + 64) == 2 && R8(k.box + 65) != 0) W8(w + 918, 0);
    } else if (kind == 2) {
      const u32 answer = R8(k.box + 69);
      if (answer != 0) W32(game::kRequestLast, answer == 1 ? 1 : 0);
      if (R8(k.box + 64) == 2 && R8(k.box + 65) != 0) {
        W8(WorkBlock() + 918, 0);
        if (R32(game::kRequestLast) != 0) return {ListExit::kClose, 0};
      }
    }
  } else if (R8(w + 917) == 0) {
    if ((R32(game::kMenuPadWord) & 0x10) != 0) {
      PlaySound(c, e + 72, 1001);
      MoveCursor(-2);
    }
    if ((R32(game::kMenuPadWord) & 0x40) != 0) {
      PlaySound(c, e + 80, 1001);
      MoveCursor(0);
    }
    if ((R32(game::kMenuPadWord) & 0x20000000) != 0) {
      PlaySound(c, e + 88, 1002);
      w = WorkBlock();
      const u32 code = R8(w + 920 + static_cast<u32>(RS16(w + 912)));
      const u32 flag = R32(game::kRecordWord) == game::kPlayer2 ? game::kSecondFlag : game::kPlayerWords;
      if (code == 1 && RS32(game::kModeWord) == 1 && R32(flag) != 0) {
        CallArgs(c, e + 96, game::kMessageBox, {1});
        return {ListExit::kReturn, R8(WorkBlock() + 0)};
      }
      if (code == 6) {
        CallArgs(c, e + 104, game::kMessageBox, {2});
        return {ListExit::kReturn, R8(WorkBlock() + 0)};
      }
      w = WorkBlock();
      const u32 again = R8(w + 920 + static_cast<u32>(RS16(w + 912)));
      W8(w + 17, again);
      if (again - 1 >= 6) return {ListExit::kClose, 0};
      return {ListExit::kJump, R32(game::kJumpTable + 4 * (again - 1))};
    }
  }
  if (cancel_test && R32(WorkBlock() + 24) >= 16 && (R32(game::kMenuPadWord) & 0x40000000) != 0) {
    PlaySound(c, e + 112, 1003);
    return {ListExit::kClose, 0};
  }
  for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(RowCount()); ++i) {
    if (i != 0) lifted::LoopHead(c, e);
    const u32 row = ListRow(i);
    w = WorkBlock();
    if (static_cast<i32>(i + 1) != RS16(w + 914)) {
      W8(row + 34, 0);
    } else if (R8(w + 918) == 2) {
      W8(row + 34, 1);
      W8(row + 44, 0);
    } else {
      if (R8(row + 34) == 0) W8(row + 34, 1);
      W8(row + 44, 1);
    }
  }
  u32 rest = 0;
  for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(RowCount()); ++i) {
    if (i != 0) lifted::LoopHead(c, e);
    const u32 row = ListRow(i);
    if (R8(row + 32) == 1 && R8(row + 33) != 0) ++rest;
    CallArgs(c, e + 120, game::kAnimate, {row});
  }
  w = WorkBlock();
  if (rest == RowCount()) {
    W8(w + 917, 0);
    W8(w + 916, 1);
  } else {
    W8(w + 917, 1);
  }
  if (R8(w + 916) != 0) AdvanceSideRecords(c, e + 128, k);
  return {ListExit::kReturn, R8(WorkBlock() + 0)};
}


// ---- the memory-card states ----

constexpr u32 kMessageWindows = 4848, kMessageStride = 384, kCardRows = 3568;

// Window layout records 0 and 1 of the state's two windows (ids 10 and 11).
void FillWindowLayouts(lifted::Context& c, u32 entry) {
  const u32 first = R32(WorkBlock() + 8);
  for (u32 r = 0; r < 2; ++r) {
    lifted::LoopHead(c, entry);
    const u32 l = R32(game::kLayoutWord) + 80 * r;
    W32(l + 0, r == 0 ? first : Imm(16.0f));
    W32(l + 4, r == 0 ? Imm(24.0f) : Imm(408.0f));
    W32(l + 8, r == 0 ? Imm(464.0f) : Imm(624.0f));
    W32(l + 12, r == 0 ? Imm(40.0f) : Imm(424.0f));
    W32(l + 16, Imm(16.0f));
    W32(l + 20, Imm(16.0f));
    W32(l + 24, Imm(5.0f));
    W32(l + 28, Imm(50.0f));
    W32(l + 32, Imm(5.0f));
    W32(l + 36, Imm(125.0f));
    W32(l + 40, Imm(150.0f));
    W32(l + 44, Imm(128.0f));
    W32(l + 48, 0);
    W32(l + 52, 0);
    W32(l + 56, 0xFFFFFFFF);
    W32(l + 60, 0xFFFFFFFF);
    W32(l + 64, 10 + r);
    W32(l + 68, 1);
    W32(l + 72, 0xFFFFFFFF);
    W8(l + 76, 0);
    W8(l + 77, 0xFF);
  }
}

// The 28 message windows hidden (their shown byte +90 cleared).
void HideMessageWindows(lifted::Context& c, u32 entry) {
  for (u32 n = 0; n < 28; ++n) {
    lifted::LoopHead(c, entry);
    W8(WorkBlock() + kMessageWindows + kMessageStride * n + 90, 0);
  }
}

// The window cues of the card states: window 10 at state frame 5, window 11 at 11.
void CardWindowCues(lifted::Context& c, u32 entry) {
  for (u32 i = 0; i < 11; ++i) {
    lifted::LoopHead(c, entry);
    if (RS32(WorkBlock() + 28) == static_cast<i32>(5 + 6 * i) && i < 2) {
      CallArgs(c, entry + 8, game::kWindow, {R32(game::kLayoutWord) + 80 * i});
    }
  }
  Set(c, kV0, 0);
}

// Each shown message window handed to drawer, from one site.
void DrawShownWindows(lifted::Context& c, u32 entry, u32 site, u32 drawer) {
  for (u32 n = 0; n < 28; ++n) {
    lifted::LoopHead(c, entry);
    const u32 window = WorkBlock() + kMessageWindows + kMessageStride * n;
    if (R8(window + 90) != 0) CallArgs(c, site, drawer, {window});
  }
}


// ---- the card operation state routine ----

// The named addresses of the card operation state routine: the step groups and the known
// blocks and returns, and its end.
constexpr u32 kCardCounting = 0x0025DC00, kCardRequestTest = 0x0025DC20, kCardDispatch = 0x0025DC3C,
              kCardShowMessage = 0x0025DC88, kCardWindowsStart = 0x0025DCA0, kCardWindows = 0x0025DCA4,
              kCardWindowsReturn = 0x0025DD50, kCardClosing = 0x0025DD58, kCardRunning = 0x0025DE6C,
              kCardStepResult = 0x0025DF24, kCardInput = 0x0025DF34, kCardNoConfirm = 0x0025E080,
              kCardCancel = 0x0025E084, kCardActions = 0x0025E0C4, kCardSettled = 0x0025E1AC,
              kCardReturnRead = 0x0025E230, kCardReturnByte = 0x0025E234, kCardMessageLeave = 0x0025E23C,
              kCardLeave = 0x0025E244, kCardLeaveTest = 0x0025E248, kCardLeaveRead = 0x0025E26C,
              kCardLeaveByte = 0x0025E270, kCardEpilogue = 0x0025E274, kCardEpilogueRest = 0x0025E278;

bool CardNamed(u32 t) {
  switch (t) {
    case game::kCardEntry: case kCardCounting: case kCardRequestTest: case kCardDispatch: case game::kMessage20:
    case game::kMessage26: case game::kMessage27: case game::kMessage19: case kCardShowMessage:
    case game::kAfterMessage: case kCardWindowsStart: case kCardWindows: case kCardWindowsReturn:
    case kCardClosing: case kCardRunning: case kCardStepResult: case kCardInput: case kCardNoConfirm:
    case kCardCancel: case kCardActions: case kCardSettled: case kCardReturnRead: case kCardReturnByte:
    case kCardMessageLeave: case kCardLeave: case kCardLeaveTest: case kCardLeaveRead: case kCardLeaveByte:
    case kCardEpilogue: case kCardEpilogueRest:
      return true;
    default:
      return false;
  }
}

u32 CardWindow(u32 n) { return WorkBlock() + kMessageWindows + kMessageStride * n; }

// The shown windows of message mode; the stretch that follows.
u32 CardMessageWindows(lifted::Context& c) {
  constexpr u32 e = kCardWindows;
  for (u32 n = 0; n < 28; ++n) {
    if (n != 0) lifted::LoopHead(c, e);
    const u32 window = CardWindow(n);
    if (R8(window + 90) == 0) continue;
    CallArgs(c, e + 8, game::kPanelRun, {window});
    if (R8(window + 69) == 2) W8(window + 90, 1);
    if (R8(window + 64) != 2 || R8(window + 65) == 0) continue;
    if (R8(window + 90) == 1) {
      W8(WorkBlock() + 21, 1);
      W8(WorkBlock() + 3543, 0);
    }
    if (R8(window + 90) != 2) {
      W8(window + 90, 0);
      continue;
    }
    CallFrom(c, e + 16, game::kCancel);
    W8(WorkBlock() + 3, 1);
    W8(WorkBlock() + 3543, 0);
    W8(window + 90, 0);
  }
  return kCardWindowsReturn;
}

// The closing and its end; the stretch that follows (v0 set for a result of its own).
u32 CardClosing(lifted::Context& c) {
  constexpr u32 e = kCardClosing;
  u32 w = WorkBlock();
  if (R8(w + 3) == 0) return kCardRunning;
  const u32 raised = R8(w + 3) == 255 ? 255 : R8(w + 3) + 1;
  W8(w + 3, raised);
  PutArgs(c, {WorkBlock() + 3552});
  CallFloats(c, e + 8, game::kMoveToward, {0, Imm(8.0f)});
  PutArgs(c, {WorkBlock() + 3556});
  CallFloats(c, e + 16, game::kMoveToward, {0, Imm(8.0f)});
  w = WorkBlock();
  if (RS8(w + 48) <= 0) return kCardRequestTest;
  if (raised < 16) return kCardReturnRead;
  if (FloatValue(R32(w + 3552)) != 0.0f || FloatValue(R32(w + 3556)) != 0.0f) return kCardReturnRead;
  if (R8(w + 16) != 0) {
    const u32 code = R8(w + 17);
    if (code == 1 || code == 2 || code == 3 || code == 4) {
      Set(c, kV0, code <= 2 ? 3 : 4);
      return kCardEpilogue;
    }
    Set(c, kV0, 1);
    return kCardEpilogueRest;
  }
  if (R8(w + 19) != 0 || R8(w + 20) != 0) {
    W8(w + 4, 1);
    return kCardReturnRead;
  }
  Set(c, kV0, 1);
  return kCardEpilogue;
}

// The slot floats and the card step, its result left in v1.
u32 CardRunning(lifted::Context& c) {
  constexpr u32 e = kCardRunning;
  if (R8(WorkBlock() + 3543) == 21) {
    W32(WorkBlock() + 3556, 0);
    W32(WorkBlock() + 3552, 0);
  } else {
    for (u32 i = 0; i < 2; ++i) {
      if (i != 0) lifted::LoopHead(c, e);
      const u32 w = WorkBlock();
      PutArgs(c, {w + 3552 + 4 * i});
      CallFloats(c, e + 8, game::kMoveToward, {RS8(w + 50 + i) == -1 ? 0u : Imm(128.0f), Imm(8.0f)});
    }
  }
  CallFrom(c, e + 16, game::kCardStep);
  const u32 r = Lo(c, kV0);
  Set(c, kV0, WorkBlock());
  Set(c, kV1, r);
  return r == 0xFFFFFFFF ? kCardInput : kCardStepResult;
}

// The pad input from its port change on: the port change and the confirm with its checks.
u32 CardInput(lifted::Context& c) {
  constexpr u32 e = kCardInput;
  if (R8(WorkBlock() + 3541) != 0) return kCardCancel;
  if ((R32(game::kMenuPadWord) & 0xA0) != 0) {
    PlaySound(c, e + 8, 1001);
    const u32 w = WorkBlock();
    W8(w + 3542, R8(w + 3542) == 0 ? 1 : 0);
  }
  if ((R32(game::kMenuPadWord) & 0x20000000) == 0) return kCardNoConfirm;
  PlaySound(c, e + 16, 1002);
  u32 w = WorkBlock();
  const u32 port = R8(w + 3542);
  if (RS8(w + 50 + port) != 1) {
    CallArgs(c, e + 24, game::kBuild, {1});
    return kCardReturnRead;
  }
  w = WorkBlock();
  const u32 code = R8(w + 17);
  const bool first = RS8(w + 106 + 32 * port) != 0;
  if (code == 1 || code == 3) {
    if (!first) {
      CallArgs(c, e + 32, game::kBuild, {13});
      return kCardReturnRead;
    }
  } else if (code == 2 || code == 4) {
    if (!first || RS8(WorkBlock() + 102 + 32 * port) == 0) {
      CallArgs(c, e + (code == 2 ? 40 : 48), game::kBuild, {code == 2 ? 17u : 23u});
      return kCardReturnRead;
    }
  }
  W8(WorkBlock() + 16, 1);
  return kCardLeave;
}

// The window action pass.
u32 CardActions(lifted::Context& c) {
  constexpr u32 e = kCardActions;
  if (R8(WorkBlock() + 3543) == 0) return kCardSettled;
  for (u32 n = 0; n < 28; ++n) {
    if (n != 0) lifted::LoopHead(c, e);
    const u32 window = CardWindow(n);
    if (R8(window + 90) == 0) continue;
    CallArgs(c, e + 8, game::kPanelRun, {window});
    CallArgs(c, e + 16, game::kPanelWork, {window});
    if (V0(c) != -1) return kCardReturnRead;
    if (R8(window + 90) != 2 || R8(window + 64) != 2 || R8(window + 65) == 0) continue;
    const u32 w = WorkBlock();
    const u32 m = R8(w + 3543);
    W8(w + 3543, 0);
    if (m == 15 && RS8(WorkBlock() + 50 + R8(WorkBlock() + 3542)) != 0) {
      W8(WorkBlock() + 16, 1);
      return kCardLeave;
    }
    if (m == 21 && R8(WorkBlock() + 20) == 2) return kCardMessageLeave;
    W8(window + 90, 0);
  }
  return kCardSettled;
}

// The settled test that locks or unlocks the input.
void CardSettled(lifted::Context& c) {
  constexpr u32 e = kCardSettled;
  bool ok = RS8(WorkBlock() + 48) > 0;
  for (u32 k = 0; k < 2; ++k) {
    if (k != 0) lifted::LoopHead(c, e);
    const u32 w = WorkBlock();
    if (RS8(w + 50 + k) == -1) continue;
    if (FloatValue(R32(w + 3552 + 4 * k)) != 128.0f) ok = false;
  }
  const u32 w = WorkBlock();
  if (ok) {
    W8(w + 3541, 0);
    W8(w + 3540, 1);
  } else {
    W8(w + 3541, 1);
  }
}

}  // namespace

// The first-screen submenu's set-up: no arguments, no result the caller uses.
void F_0025C200(lifted::Context& c) {
  Frame frame(c, 48);
  const u32 pool = R32(game::kMenuPool);
  W32(game::kWorkWord, pool);
  W32(game::kFreeWord, pool + kWorkAreaBytes);
  CallArgs(c, 0x0025C22C, game::kRoundUp, {pool + kWorkAreaBytes, 128});
  const u32 save_image = Lo(c, kV0);
  W32(game::kImageBuffer, save_image);
  W32(game::kFreeWord, save_image + kSaveImageBytes);
  CallArgs(c, 0x0025C244, game::kRoundUp, {save_image + kSaveImageBytes, 128});
  const u32 second = Lo(c, kV0);
  W32(game::kPictureBuffer, second);
  W32(game::kFreeWord, second + kSecondBufferBytes);
  CallArgs(c, 0x0025C25C, game::kZeroFill, {R32(game::kWorkWord), kWorkAreaWords});
  CallArgs(c, 0x0025C268, game::kRoundUp, {R32(game::kFreeWord), 16});
  const u32 end = Lo(c, kV0);
  W32(game::kFreeWord, end);
  const u32 work = R32(game::kWorkWord);
  W32(work + 36, end);

  const i32 list_mode = RS32(game::kModeWord);
  if (list_mode == 0) {
    W32(game::kFirstCount, 6);
    W8(work + 920, 1);
    W8(work + 921, 2);
    W8(work + 922, 3);
    W8(work + 923, 4);
    W8(work + 924, 5);
    W8(work + 925, 6);
    W32(game::kItemCount, 5);
    W8(work + 17191, 7);
    W8(work + 17192, 8);
    W8(work + 17193, 10);
    W8(work + 17194, 11);
    W8(work + 17195, 12);
    W32(work + 8, Imm(164.0f));
  } else if (list_mode == 1) {
    W32(game::kFirstCount, 4);
    W8(work + 920, 1);
    W8(work + 921, 2);
    W8(work + 922, 4);
    W8(work + 923, 5);
    W32(game::kItemCount, 5);
    W8(work + 17191, 7);
    W8(work + 17192, 8);
    W8(work + 17193, 11);
    W8(work + 17194, 13);
    W8(work + 17195, 12);
    W32(work + 8, Imm(168.0f));
  }

  W32(kDriverTable1, 1);
  W8(work + 1, 1);
  W8(work + 18, 1);
  W16(work + 914, 1);
  if (R32(game::kReloaded) == 2) W8(work + 19, 1);
  if (R32(game::kNested4) == 1) W8(work + 20, 1);
  if (R32(game::kReloaded) == 3) {
    W8(work + 21, 1);
    W32(kDriverTable1, 0);
  }

  const u32 request = R32(game::kRecordWord);
  W32(game::kReloaded, 0);
  W32(game::kNested4, 0);
  W32(game::kRequestLast, 0);
  if (request == game::kProgress) CallArgs(c, 0x0025C470, game::kInputPort, {1});
  if (request == game::kPlayer2) CallArgs(c, 0x0025C488, game::kInputPort, {2});

  u32 site = 0x0025C498;
  for (u32 button = 1; button <= 32; button <<= 1, site += 16) {
    CallArgs(c, site, game::kSetKeyRepeat, {button, 0xFFFFFFFFu, 0xFFFFFFFFu});
  }

  const u32 screen = R32(game::kLayoutWord);
  WriteWindowLayout(screen, R32(work + 8), Imm(24.0f), Imm(464.0f), Imm(40.0f), 10);
  WriteWindowLayout(screen + 80, Imm(16.0f), Imm(408.0f), Imm(624.0f), Imm(424.0f), 11);
}

// The per-frame driver of the first-screen submenu.
void F_0025C638(lifted::Context& c) {
  Frame frame(c, 64);
  if (R32(game::kSetupWord) == 0) {
    CallFrom(c, game::kFirstScreenDriver + 8, game::kSetUp);
    W32(game::kSetupWord, 1);
  }
  u32 w = WorkBlock();
  if (R8(w + 1) != R8(w + 0)) {
    W8(w + 0, R8(w + 1));
    W8(w + 2, 0);
    W8(w + 3, 0);
    W32(w + 24, 0);
    W32(w + 28, 0);
    W8(w + 16, 0);
    W8(w + 4, 0);
    W8(w + 5, 0);
    W8(w + 6, 0);
    W8(w + 7, 0);
  }
  const auto row = [](u32 work) { return game::kStateTable + 24 * R8(work + 0); };
  bool running = false;
  w = WorkBlock();
  if (R8(w + 0) != 0) {
    CallFrom(c, game::kFirstScreenDriver + 16, R32(row(w) + 8));
    w = WorkBlock();
    if (RS32(w + 28) != -1) W32(w + 28, R32(w + 28) + 1);
    if (R8(w + 2) != 0) {
      running = true;
    } else if (R8(w + 5) == 0) {
      const u32 enter = R32(row(w) + 0);
      if (enter != 0) {
        CallFrom(c, game::kFirstScreenDriver + 24, enter);
        W8(WorkBlock() + 7, Lo(c, kV0));
      }
      W8(WorkBlock() + 5, 1);
    } else {
      bool wait = false;
      if (R8(w + 7) != 0) {
        CallFrom(c, game::kFirstScreenDriver + 32, game::kPoll);
        wait = R32(game::kReadDone) == 0;
      }
      if (!wait) {
        CallFrom(c, game::kFirstScreenDriver + 40, R32(row(WorkBlock()) + 4));
        w = WorkBlock();
        W8(w + 2, Lo(c, kV0));
        W8(w + 6, R8(w + 6) + 1);
        if (static_cast<i32>(R8(w + 6)) < RS32(game::kRepeatTable + 4 * R8(w + 0))) W8(w + 5, 0);
        running = R8(w + 2) != 0;
      }
    }
  }
  if (running) {
    w = WorkBlock();
    CallArgs(c, game::kFirstScreenDriver + 48, R32(row(w) + 12), {w, 24});
    w = WorkBlock();
    W8(w + 1, Lo(c, kV0));
    if (RS32(w + 24) != -1) W32(w + 24, R32(w + 24) + 1);
  }
  w = WorkBlock();
  const u32 count = R32(w + 12) + 1;
  W32(w + 12, count);
  Set(c, kV0, count);
}

// The draw step: a0 = 0 the state's first draw routine, else its second; a1 the frame parity.
void F_0025C868(lifted::Context& c) {
  Frame frame(c, 16);
  const u32 which = Lo(c, kA0);
  W32(game::kFieldWord, Lo(c, kA1));
  const u32 w = WorkBlock();
  if (R8(w + 0) == 0 || R8(w + 2) == 0 || R8(w + 5) == 0) return;
  const u32 state = R8(w + 0);
  const u32 routine = R32(game::kStateTable + 24 * state + (which != 0 ? 20 : 16));
  Set(c, kA1, state);
  CallFrom(c, game::kDrawStep + 8, routine);
}

// The list state's enter routine: the background read of the picture file when it is asked for.
void F_0025C8F0(lifted::Context& c) {
  Frame frame(c, 16);
  if (R8(WorkBlock() + 18) == 0) {
    Set(c, kV0, 0);
    return;
  }
  CallArgs(c, game::kEnter + 8, game::kReadFile, {1998, R32(game::kLoadBufferWord), 0, 0});
  Set(c, kV0, 1);
}

// The list state's step routine: builds the screen.
void F_0025C930(lifted::Context& c) {
  Frame frame(c, 224);
  const u32 sp = frame.Sp();
  const u32 w = WorkBlock();
  if (R8(w + 18) != 0) {
    W8(w + 18, 0);
    CallArgs(c, game::kFirstScreenListStep + 8, game::kPictureUpload, {R32(game::kLoadBufferWord)});
    CallArgs(c, game::kFirstScreenListStep + 16, game::kPictureUpload, {R32(game::kLoadBufferWord) + 0x10420});
    CallArgs(c, game::kFirstScreenListStep + 24, game::kCopyWords,
             {WorkBlock() + 0x6C80, R32(game::kLoadBufferWord) + 0x20840, 0x5000});
  }
  {
    const u32 r = WorkBlock();
    W8(r + 17, 0);
    W8(r + 916, 0);
    W8(r + 917, 1);
    W8(r + 918, 0);
    W8(r + 3542, 0);
  }
  for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(RowCount()); ++i) {
    lifted::LoopHead(c, game::kFirstScreenListStep);
    PutArgs(c, {WorkBlock() + kRows + kRowStride * i, 5, 125, 150, 255, 134, 45, 3 * (i + 1)});
    const u32 y = FloatAdd(k56, FloatMul(k32, FloatFromInt(i)));
    CallFloats(c, game::kFirstScreenListStep + 32, game::kElementInit, {k16, y, k180, k24, k4});
  }
  SetUpTextBox(c, game::kFirstScreenListStep + 40, sp, w + kFirstTextBox, 0, kFirstLabel, R32(game::kRecordWord) + 48,
               {k280, k56, k320, k52, 0, 0, 0, 0}, 0);
  const u32 e = R32(game::kPictureWord);
  const i32 k = RS8(e + 42042);
  SetUpTextBox(c, game::kFirstScreenListStep + 48, sp, w + kSecondTextBox, 0, kSecondLabel,
               e + 41898 + 48 * static_cast<u32>(k), {k280, k112, k320, k52, 0, 0, 0, 0}, 0);
  PutArgs(c, {w + kPanelOne, 5, 125, 150, 0, 0, 0, 0});
  CallFloats(c, game::kFirstScreenListStep + 56, game::kElementInit, {k280, k172, k320, k24, k4});
  PutArgs(c, {w + kPanelTwo, 4});
  CallFloats(c, game::kFirstScreenListStep + 64, game::kBoxInit, {k280, k212, k320, k64, k16});
  PutArgs(c, {w + kPanelTwo + kPanelStride, 4});
  CallFloats(c, game::kFirstScreenListStep + 72, game::kBoxInit, {k280, k284, k320, k64, k16});
  PutArgs(c, {w + kPanelTwo + 2 * kPanelStride, 1});
  CallFloats(c, game::kFirstScreenListStep + 80, game::kBoxInit, {k280, k356, k320, k16, k16});
  const u32 r = WorkBlock();
  W16(r + 17186, 1);
  W16(r + 17184, 0);
  CallArgs(c, game::kFirstScreenListStep + 88, game::kInputReset, {0});
  Set(c, kV0, 1);
}

// The message box: a0 = 1 a message, 2 a two-choice question; any other kind is only recorded.
void F_0025CC88(lifted::Context& c) {
  const u32 kind = Lo(c, kA0);
  W8(WorkBlock() + 918, kind);
  if (kind != 1 && kind != 2) return;
  Frame frame(c, 192);
  const u32 sp = frame.Sp();
  const u32 text = sp + 16, width_at = sp + 144, height_at = sp + 148;
  CallArgs(c, game::kMessageBox + 8, game::kSprintf, {text, game::kBoxFormat, kind == 1 ? kKindOneText : kKindTwoText});
  CallArgs(c, game::kMessageBox + 16, game::kMeasure, {text, width_at, height_at});
  if (FloatBelow(R32(width_at), k304)) W32(width_at, k304);
  const u32 w = FloatAdd(R32(width_at), k48);
  const u32 h = FloatAdd(R32(height_at), k48);
  W32(width_at, w);
  W32(height_at, h);
  const u32 x = FloatSub(k320, FloatDiv(w, k2));
  const u32 y = kind == 1 ? FloatSub(k224, FloatDiv(h, k2)) : FloatSub(k224, FloatDiv(FloatAdd(h, k32), k2));
  const u32 frame_height = FloatAdd(h, kind == 1 ? k16 : k48);
  SetUpTextBox(c, game::kMessageBox + 24, sp, WorkBlock() + kMessageBox, kind == 1 ? 3 : 1, game::kWindowString, text,
               {x, y, w, h, 0, FloatSub(x, k8), FloatSub(y, k8), FloatAdd(w, k16)}, frame_height);
}

// The list state's every-frame routine: the exit check and the two window cues.
void F_0025CE88(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 w = WorkBlock();
  for (const u32 offset : {19u, 20u}) {
    if (R8(w + offset) != 0) {
      Set(c, kV0, R8(w + offset));
      return;
    }
  }
  if (RS8(w + 21) != 0) {
    Set(c, kV0, static_cast<u32>(RS8(w + 21)));
    return;
  }
  if (R8(w + 3) != 0) {
    Set(c, kV0, R8(w + 3));
    return;
  }
  for (i32 j = 0; j < 32; ++j) {
    lifted::LoopHead(c, game::kFirstScreenListFrame);
    if (RS32(WorkBlock() + 28) != 5 + 3 * j) continue;
    if (j == 0) {
      CallArgs(c, game::kFirstScreenListFrame + 8, game::kWindow, {R32(game::kLayoutWord)});
    } else if (j == RS32(game::kFirstCount) + 1) {
      CallArgs(c, game::kFirstScreenListFrame + 16, game::kWindow, {R32(game::kLayoutWord) + 80});
    }
  }
  Set(c, kV0, 0);
}

// The list routine, one call a frame: the next state of the first-screen submenu.
void F_0025CF48(lifted::Context& c) {
  Frame frame(c, 176);
  StretchEntry entry;
  u32 at = game::kFirstScreenListRun;
  ListRecords kept{};
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kDrawA1, ListNamed));
    if (at == game::kFirstScreenListRun) {
      const u32 w = WorkBlock();
      kept = {w + kMessageBox, w + kFirstTextBox, w + kSecondTextBox, w + kPanelOne,
              w + kPanelTwo, w + kPanelTwo + kPanelStride, w + kPanelTwo + 2 * kPanelStride};
      const ListExit out = ListStep(c, kept);
      if (out.kind == ListExit::kReturn) {
        Set(c, kV0, out.value);
        return;
      }
      if (out.kind == ListExit::kClose) {
        at = game::kListClose25D484;
        continue;
      }
      if (!entry.Jump(out.value, game::kFirstScreenListRun, game::kDrawA1, ListNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, out.value);
        return;
      }
      continue;
    }
    if (at == game::kListReturnTwo || at == game::kListReturnFive) {
      W8(WorkBlock() + 16, at == game::kListReturnTwo ? 2 : 5);
      at = game::kListClose25D484;
      continue;
    }
    for (u32 i = 0; static_cast<i32>(i) < static_cast<i32>(RowCount()); ++i) {
      if (i != 0) lifted::LoopHead(c, game::kListClose25D484);
      const u32 row = ListRow(i);
      W8(row + 32, 2);
      W8(row + 35, 0);
    }
    W8(kept.text_one + 64, 2);
    W8(kept.text_two + 64, 2);
    W8(kept.panel_one + 32, 2);
    W8(kept.panel_two + 32, 2);
    W8(kept.panel_three + 32, 2);
    W8(kept.panel_four + 32, 2);
    W8(WorkBlock() + 3, 1);
    CallArgs(c, game::kListClose25D484 + 8, game::kCloseWindows, {10, 11});
    Set(c, kV0, R8(WorkBlock() + 0));
    return;
  }
}

// The list state's first draw routine: rows with their texts, text boxes, panels, message box.
void F_0025D548(lifted::Context& c) {
  Frame frame(c, 208);
  const u32 sp = frame.Sp();
  const u32 w = WorkBlock();
  W32(sp + 32, w + kMessageBox);
  W32(sp + 36, w + kSecondTextBox);
  u32 e = w + kRows;
  if (e != w + kRows + kRowStride * RowCount()) {
    for (u32 i = 0;; ++i) {
      lifted::LoopHead(c, game::kDrawA1);
      if (RS32(game::kModeWord) == 1 && R8(WorkBlock() + 920 + i) == 1) {
        const u32 flag = R32(game::kRecordWord) == game::kPlayer2 ? game::kSecondFlag : game::kPlayerWords;
        W8(e + 48, R8(flag));
      }
      CallArgs(c, game::kDrawA1 + 8, game::kBoxDrawer, {e});
      const u32 phase = static_cast<u32>(R64(e + 32)) & 0xFF0000FFu;
      if (phase == 1 || phase == 2) {
        W32(sp + 20, R32(game::kTextColour + 4));
        W32(sp + 16, R32(game::kTextColour + 0));
        W32(sp + 24, R32(game::kTextColour + 8));
        W32(sp + 28, R32(e + 76));
        const u32 x = FloatAdd(R32(e + 16), k8);
        const u32 y = FloatAdd(R32(e + 20), k5);
        const u32 text = R32(game::kItemTexts + 12 * R8(WorkBlock() + 920 + i));
        PutArgs(c, {text, 255, sp + 16, 12});
        CallFloats(c, game::kDrawA1 + 16, game::kSmallText, {x, y, R32(game::kTextScaleWord)});
      }
      const u32 r = WorkBlock();
      const u32 end = r + kRows + kRowStride * RowCount();
      e += kRowStride;
      if (e == end) break;
    }
  }
  CallArgs(c, game::kDrawA1 + 24, game::kDrawPanel, {w + kFirstTextBox});
  CallArgs(c, game::kDrawA1 + 32, game::kDrawPanel, {w + kSecondTextBox});
  CallArgs(c, game::kDrawA1 + 40, game::kBoxDrawer, {w + kPanelOne});
  CallArgs(c, game::kDrawA1 + 48, game::kPanelDrawer, {w + kPanelOne});
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kDrawA1);
    const u32 panel = w + kPanelTwo + kPanelStride * j;
    CallArgs(c, game::kDrawA1 + 56, game::kStriped, {panel});
    const u32 drawer = j == 0 ? game::kDrawPanelTwo : j == 1 ? game::kDrawPanelThree : game::kCountBox;
    CallArgs(c, game::kDrawA1 + 64 + 8 * j, drawer, {panel});
  }
  if (R8(WorkBlock() + 918) != 0) CallArgs(c, game::kDrawA1 + 88, game::kDrawPanel, {R32(sp + 32)});
}

// The list state's second draw routine: the cursor frames and the message box icon.
void F_0025D760(lifted::Context& c) {
  Frame frame(c, 96);
  u32 w = WorkBlock();
  u32 count = RowCount();
  const u32 box = w + kMessageBox;
  if (count != 0) {
    u32 e = w + kRows;
    for (;;) {
      lifted::LoopHead(c, game::kDrawB1);
      if (R8(e + 34) != 0) {
        CallArgs(c, game::kDrawB1 + 8, game::kFrameDrawer, {e});
        count = RowCount();
      }
      w = WorkBlock();
      e += kRowStride;
      if (e == w + kRows + kRowStride * count) break;
    }
  }
  if (R8(w + 918) != 0) CallArgs(c, game::kDrawB1 + 16, game::kDrawIcon, {box});
}

// The enter routine of the card operation state.
void F_0025D808(lifted::Context& c) { Set(c, kV0, 1); }

// The step routine of the card operation state: layouts, hidden windows, the state bytes, message
// 21 when asked for, and the card operation that the action code selects.
void F_0025D810(lifted::Context& c) {
  Frame frame(c, 32);
  const u32 w = WorkBlock();
  FillWindowLayouts(c, game::kOperationStep);
  HideMessageWindows(c, game::kOperationStep);
  W8(WorkBlock() + 16, 0);
  W32(WorkBlock() + 3552, 0);
  W32(WorkBlock() + 3556, 0);
  W8(WorkBlock() + 3543, 0);
  W16(WorkBlock() + 3536, 0);
  W16(WorkBlock() + 3538, 1);
  W8(WorkBlock() + 3541, 1);
  for (const u32 offset : {3545u, 3544u, 3547u, 3546u, 3548u}) W8(WorkBlock() + offset, 0);
  if (R8(WorkBlock() + 20) == 1) {
    CallArgs(c, game::kOperationStep + 8, game::kBuild, {21});
    W8(WorkBlock() + 20, 2);
  }
  W32(WorkBlock() + 32, R32(WorkBlock() + 36));
  const u32 code = R8(WorkBlock() + 17);
  if (code != 0 && code <= 4) {
    const u32 kind = code <= 2 ? 0 : 1;
    CallArgs(c, game::kOperationStep + 16, game::kStartOperation, {kind});
    for (u32 i = 0; i < 2; ++i) {
      lifted::LoopHead(c, game::kOperationStep);
      W8(w + 50 + i, 0xFF);
      W32(w + 80 + 32 * i, R32(game::kImageBuffer + 4 * kind));
      const u32 block = WorkBlock() + 0x6C80 + 0xA000 * kind;
      W32(w + 84 + 32 * i, block);
      W32(w + 88 + 32 * i, block);
      W32(w + 92 + 32 * i, block);
    }
  }
  Set(c, kV0, 1);
}

// The every-frame routine of the card operation state: the window cues unless W+21 is set.
void F_0025DB18(lifted::Context& c) {
  Frame frame(c, 64);
  const u32 w = WorkBlock();
  if (RS8(w + 21) != 0) {
    Set(c, kV0, w);
    return;
  }
  CardWindowCues(c, game::kFirstScreenCardFrame);
}

// The next-state routine of the card operation state: card status, messages, slot floats, card
// step, pad input, window actions, and the closing that picks the next state.
void F_0025DBA0(lifted::Context& c) {
  Frame frame(c, 160);
  StretchEntry entry;
  u32 at = game::kCardEntry;
  u32 status = 0;
  for (;;) {
    const u32 here = at;
    entry.Charge(c, here, NextNamed(here, game::kCardMessageDraw, CardNamed));
    switch (here) {
      case game::kCardEntry: {
        CallArgs(c, game::kCardEntry + 8, game::kCardPoll, {RS8(WorkBlock() + 21) != 0 ? 1u : 0u});
        status = Lo(c, kV0);
        const u32 w = WorkBlock();
        at = RS8(w + 21) == 0 ? kCardClosing : R8(w + 3) != 0 ? kCardCounting : kCardDispatch;
        break;
      }
      case kCardCounting: {
        const u32 w = WorkBlock();
        W8(w + 3, R8(w + 3) == 255 ? 255 : R8(w + 3) + 1);
        if (RS8(WorkBlock() + 48) > 0) W8(WorkBlock() + 4, 1);
        at = kCardRequestTest;
        break;
      }
      case kCardRequestTest:
        if (RS8(WorkBlock() + 48) < 0) CallFrom(c, kCardRequestTest + 8, game::kRequestCheck);
        at = kCardReturnRead;
        break;
      case kCardDispatch: {
        if (R8(WorkBlock() + 3543) != 0) {
          at = kCardWindows;
          break;
        }
        const u32 k = status + 4;
        if (k >= 6) {
          at = game::kAfterMessage;
          break;
        }
        const u32 target = R32(game::kStatusTable + 4 * k);
        if (!entry.Jump(target, game::kCardEntry, game::kCardMessageDraw, CardNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        break;
      }
      case game::kMessage20:
      case game::kMessage26:
      case game::kMessage27:
      case game::kMessage19:
        Set(c, kA0, here == game::kMessage20 ? 20 : here == game::kMessage26 ? 26 : here == game::kMessage27 ? 27 : 19);
        at = kCardShowMessage;
        break;
      case kCardShowMessage:
        CallFrom(c, kCardShowMessage, game::kBuild);
        at = game::kAfterMessage;
        break;
      case game::kAfterMessage:
        at = R8(WorkBlock() + 3543) == 0 ? kCardWindowsReturn : kCardWindowsStart;
        break;
      case kCardWindowsStart:
        at = kCardWindows;
        break;
      case kCardWindows:
        at = CardMessageWindows(c);
        break;
      case kCardWindowsReturn:
        Set(c, kV0, R8(WorkBlock() + 0));
        at = kCardEpilogue;
        break;
      case kCardClosing:
        at = CardClosing(c);
        break;
      case kCardRunning:
        at = CardRunning(c);
        break;
      case kCardStepResult:
        at = Lo(c, kV1) == 0 ? kCardActions : kCardReturnRead;
        break;
      case kCardInput:
        at = CardInput(c);
        break;
      case kCardNoConfirm:
        at = kCardCancel;
        break;
      case kCardCancel:
        if (R32(WorkBlock() + 24) >= 16 && (R32(game::kMenuPadWord) & 0x40000000) != 0) {
          PlaySound(c, kCardCancel + 8, 1003);
          CallFrom(c, kCardCancel + 16, game::kCancel);
          at = kCardLeaveTest;
        } else {
          at = kCardSettled;
        }
        break;
      case kCardActions:
        at = CardActions(c);
        break;
      case kCardSettled:
        CardSettled(c);
        at = kCardReturnRead;
        break;
      case kCardReturnRead:
      case kCardLeaveRead:
        Set(c, kV0, WorkBlock());
        at = here == kCardReturnRead ? kCardReturnByte : kCardLeaveByte;
        break;
      case kCardReturnByte:
      case kCardLeaveByte:
        Set(c, kV0, R8(Lo(c, kV0) + 0));
        at = kCardEpilogue;
        break;
      case kCardMessageLeave:
        CallFrom(c, kCardMessageLeave, game::kCancel);
        at = kCardLeave;
        break;
      case kCardLeave:
        at = kCardLeaveTest;
        break;
      case kCardLeaveTest:
        if (RS8(WorkBlock() + 21) == 0) CallArgs(c, kCardLeaveTest + 8, game::kCloseWindows, {10, 11});
        W8(WorkBlock() + 3, 1);
        at = kCardLeaveRead;
        break;
      case kCardEpilogue:
        at = kCardEpilogueRest;
        break;
      default:
        return;
    }
  }
}

// The first draw routine of the card operation state: the shown message windows.
void F_0025E2A8(lifted::Context& c) {
  Frame frame(c, 48);
  DrawShownWindows(c, game::kCardMessageDraw, game::kCardMessageDraw + 8, game::kDrawPanel);
}

// The second draw routine of the card operation state: the two card slot panels, then the icons
// of the shown message windows.
void F_0025E2F8(lifted::Context& c) {
  Frame frame(c, 112);
  const u32 sp = frame.Sp();
  W64(sp + 0, R64(game::kSlotPositions + 0));
  W64(sp + 16, R64(game::kSlotPositions + 8));
  const u32 w = WorkBlock();
  for (u32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, game::kDrawB2);
    const i32 slot = RS8(w + 50 + i);
    if (slot == -1) continue;
    const u32 r = WorkBlock();
    const u32 value = R32(r + 3552 + 4 * i);
    PutArgs(c, {i, static_cast<u32>(slot), R8(r + 3542) == i ? 1u : 0u, IntFromFloat(value)});
    CallFloats(c, game::kDrawB2 + 8, game::kPanel, {R32(sp + 4 * i), Imm(104.0f), R32(sp + 16 + 4 * i), Imm(88.0f)});
  }
  DrawShownWindows(c, game::kDrawB2, game::kDrawB2 + 16, game::kDrawIcon);
}

// The enter routine of the card list state.
void F_0025E400(lifted::Context& c) { Set(c, kV0, 1); }

// The step routine of the card list state: layouts, the eight list rows, message 7, the card
// state bytes and the card request of the chosen port.
void F_0025E408(lifted::Context& c) {
  Frame frame(c, 80);
  const u32 w = WorkBlock();
  FillWindowLayouts(c, game::kSetUpA);
  u32 row = w + kCardRows;
  u32 y = Imm(80.0f);
  for (u32 i = 0;; ++i) {
    lifted::LoopHead(c, game::kSetUpA);
    PutArgs(c, {row, 2, 99, 119, 255, 134, 45, 3 * (i + 1)});
    CallFloats(c, game::kSetUpA + 8, game::kElementInit, {Imm(132.0f), y, Imm(480.0f), Imm(32.0f), Imm(4.0f)});
    y = FloatAdd(y, Imm(40.0f));
    row += kRowStride;
    if (row == WorkBlock() + kMessageWindows) break;
  }
  HideMessageWindows(c, game::kSetUpA);
  CallArgs(c, game::kSetUpA + 16, game::kBuild, {7});
  for (const u32 offset : {3544u, 3547u, 3546u, 3548u}) W8(WorkBlock() + offset, 0);
  W8(WorkBlock() + 3541, 1);
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kSetUpA);
    W32(w + 180 + 48 * i, 0xFFFFFFFF);
    W8(w + 64 + i, 0);
  }
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kSetUpA);
    W32(w + 564 + 48 * i, 0xFFFFFFFF);
    W8(w + 72 + i, 0);
  }
  CallArgs(c, game::kSetUpA + 24, game::kRoundUp, {R32(WorkBlock() + 32), 16});
  const u32 rounded = Lo(c, kV0);
  W32(WorkBlock() + 32, rounded);
  CallArgs(c, game::kSetUpA + 32, game::kCardRequest, {R8(WorkBlock() + 3542) + 1, rounded});
  W32(WorkBlock() + 32, Lo(c, kV0));
  CallArgs(c, game::kSetUpA + 40, game::kInputReset, {0});
  Set(c, kV0, 1);
}

// The every-frame routine of the card list state: the window cues.
void F_0025E6F8(lifted::Context& c) {
  Frame frame(c, 64);
  CardWindowCues(c, game::kListFrame);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0025C200, F_0025C200, nullptr, 1080},
    {0x0025C638, F_0025C638, nullptr, 560},
    {0x0025C868, F_0025C868, nullptr, 136},
    {0x0025C8F0, F_0025C8F0, nullptr, 64},
    {0x0025C930, F_0025C930, nullptr, 856},
    {0x0025CC88, F_0025CC88, nullptr, 512},
    {0x0025CE88, F_0025CE88, nullptr, 192},
    {0x0025CF48, F_0025CF48, nullptr, 1536},
    {0x0025D548, F_0025D548, nullptr, 536},
    {0x0025D760, F_0025D760, nullptr, 168},
    {0x0025D808, F_0025D808, nullptr, 8},
    {0x0025D810, F_0025D810, nullptr, 776},
    {0x0025DB18, F_0025DB18, nullptr, 136},
    {0x0025DBA0, F_0025DBA0, nullptr, 1800},
    {0x0025E2A8, F_0025E2A8, nullptr, 80},
    {0x0025E2F8, F_0025E2F8, nullptr, 264},
    {0x0025E400, F_0025E400, nullptr, 8},
    {0x0025E408, F_0025E408, nullptr, 752},
    {0x0025E6F8, F_0025E6F8, nullptr, 120},
};
// clang-format on
