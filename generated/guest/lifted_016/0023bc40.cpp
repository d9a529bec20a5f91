// The submenu screens of the menu mode's first half (guest 0x23bc40-0x240267): the first-screen
// launcher with its eight-byte entry that passes a0 = 0, its nested menu frame loop and the first
// screen's two screen-slot routines (pass A: frame counter, screen state, leave check and close
// countdown; pass B: removal on a close request); the key cell (constructor, step, appearance
// restart); the character grid (constructor with the two-byte code advance, row slide, step); the
// entry field (constructor, slide start, step); the choice prompt cell (constructor, step); the
// character-entry screen (set-up, page set-ups, build-up steps, main step and its key-text
// lookup); the selection screen's cell constructor; the picture picker (opening, picture cells,
// step, yes/no prompt step); the store prompt (constructor, step); and the part-tree walk that
// gives the submenu preview one matrix per model part. The first screen's state is the 192-byte
// record whose address the word 0x440dc4 holds.
//
// How these functions are written:
//  - The removal of a first screen (launcher and pass B) is written in each routine, as the
//    game's code has it; its six auto-repeat calls, like the launcher's six, are six calls of
//    their own, each at its own site, in the button order up, down, left, right, L1, R1.
//  - The frame loop charges one unit a pass at its entry, its loop head being its first step.
//  - The pass-A routine reads the state record through the word 0x440dc4 at every use.
//  - The key constructor builds its box rectangle and its child's record in an 80-byte frame (the
//    rectangle at +0, the 24-byte text or 45-byte picture record at +16); it copies the picture
//    template at 0x426a08 as seven words. A variant byte other than 0 makes a picture key.
//  - Where what the key's code does with a missing part is not known: a key whose box or content
//    cell is 0 (pool 0 ran out while it was made) skips that child, and without a box leaves its
//    appearing and closing states at once; a text key gives up its text cell's pointer (+20 = 0)
//    in the step that asks the text to close, since the text releases itself.
//  - The grid constructor keeps its 3-byte text buffer at the base of a 16-byte frame; its calls
//    stand at entry + 8 (cell), + 16 (bounded copy), + 24 (key), + 32 (code advance). Where what
//    the grid's code does with an empty key slot is not known, every state passes it over (an
//    empty first key of a row counts as shown), and the appearance restart skips a missing box
//    or content cell.
//  - The loops over keys, rows and columns charge one unit a pass at their routine's entry.
//  - The entry field's constructor works in a 128-byte frame: the 32 bytes of the two rectangles
//    at +0 (copied as words), the chosen rectangle at +32, the text record at +48 (the title's,
//    then changed into the entered text's), the cursor's picture record at +80. A field whose
//    cursor or box is 0 skips it (without a cursor it is active after its first step, without a
//    box it closes at once); a slide whose step rounds to 0 toward a target 1 to 11 units above
//    stays sliding, as the game's field does.
//  - The character-entry screen's routines make their grids in 16-byte frames, the code mode and
//    the string (or the start-code buffer +178) in the 9th and 10th argument slots at sp + 0 and
//    sp + 8.
//  - The character-entry screen's main step keeps its 144-byte frame (the box record at +0, the
//    prompt's entry list at +16); its calls stand at one site per routine. Where what its code does
//    is not known: in the prompt state with no prompt (the constructor found pool 0 full) it goes
//    back to editing, as after a cancelled prompt.
//  - The part-tree walk keeps its local matrix at +0, its angles at +64 and its translation at +80
//    of a 128-byte frame; a3, t1 and t2 go on to the recursive calls as whole registers.
//  - The store prompt builds each question's template (from 0x436860, as two doublewords) at +0 and
//    its one-entry list record at +16 of a 32-byte frame, in the routine that puts the question up;
//    the step's calls stand at one site per routine. Where what its code does with a missing
//    question (word +52 = 0) is not known, the step reads and writes nothing through it: it waits
//    in state 0 and does nothing more in state 2.
//  - The picture picker's picture routine builds its 45-byte record at the base of a 64-byte
//    frame; when pool 4 has no cell (what the game's code does then is not known) it stores the 0
//    in the slot and installs nothing.
//  - The picture picker's step copies the prompt's layout template to the base of a 32-byte frame
//    on every call (its list record at +16); its calls stand at one site per routine. Its pulse
//    falls or rises in one frame, not both. It skips empty picture slots and a missing cursor
//    frame.
//  - The picker's yes/no prompt step calls from entry + 8 (sound), + 16 (item settle), + 24
//    (palette alpha), + 32 (FlushCache), + 40 (item restart). Where what its code does with a
//    missing prompt (word +116 = 0) is not known, nothing is read or written through it: it
//    counts as shown and, once answered, as closed.
//  - The choice prompt passes a0-a3 to the list group's constructor as it received them (whole
//    registers); its sounds stand at entry + 8 (move), + 16 (cancel), + 24 (confirm).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the first screen ----

// The first screen's state record and its fields.
constexpr u32 kFirstScreenBytes = 192;
constexpr u32 kSlot = 160, kFrameCount = 164, kCloseCount = 168, kSavedFlag = 172;
constexpr u32 kLeaving = 176, kCloseRequest = 177, kMark = 178;

// The six buttons whose auto-repeat the first screen sets, in their order.
constexpr u32 kUp = 0x0010, kDown = 0x0040, kLeft = 0x0080, kRight = 0x0020, kL1 = 0x0400, kR1 = 0x0800;

// Turns pad auto-repeat of port 0, slot 0 off for the six buttons, then clears the screen's
// slot words, frees its record and clears the word 0x440dc4; its seven calls from the site first
// on.
void RemoveFirstScreen(Context& c, u32 first) {
  const u32 masks[] = {kUp, kDown, kLeft, kRight, kL1, kR1};
  for (u32 k = 0; k < 6; ++k) CallArgs(c, first + 8 * k, game::kRepeatOff, {0, 0, masks[k]});
  const u32 block = R32(game::kLayoutWord);
  const u32 slot = R32(block + kSlot);
  W32(game::kMenuScreenPassA + 4 * slot, 0);
  W32(game::kMenuScreenPassB + 4 * slot, 0);
  CallArgs(c, first + 48, game::kHeapFree, {block});
  W32(game::kLayoutWord, 0);
}

}  // namespace

// The first-screen launcher entered with a0 = 0.
void F_0023D698(lifted::Context& c) {
  Set(c, kA0, 0);
  lifted::TailCall(c, game::kLauncher);
}

// Creates the first screen (removing an old one first) in a free menu screen slot; v0 = 1.
void F_0023D6A0(lifted::Context& c) {
  Frame frame(c, 16);
  const CallSites site(0x0023D6A8);
  if (R32(game::kLayoutWord) != 0) RemoveFirstScreen(c, site.At(0));
  CallFrom(c, site.At(7), game::kScreenSlot);
  const u32 slot = Lo(c, kV0);
  W32(game::kMenuScreenPassA + 4 * slot, game::kFirstScreenPassA);
  W32(game::kMenuScreenPassB + 4 * slot, game::kFirstScreenPassB);
  CallArgs(c, site.At(8), game::kAllocate, {kFirstScreenBytes, 0});
  const u32 block = Lo(c, kV0);
  W32(game::kLayoutWord, block);
  W8(block + kMark, 2);
  W32(block + kSlot, slot);
  W8(block + kLeaving, 0);
  W32(block + kFrameCount, 0);
  W32(block + kCloseCount, 0);
  W8(block + kCloseRequest, 0);
  W32(block + kSavedFlag, R8(game::kMenuFlagByte));
  W32(game::kCursorCopy, 0);
  W32(game::kMenuCursorWord, 0);
  CallArgs(c, site.At(9), game::kRepeatOn, {0, 0, kUp, 20, 10});
  CallArgs(c, site.At(10), game::kRepeatOn, {0, 0, kDown, 20, 10});
  CallArgs(c, site.At(11), game::kRepeatOn, {0, 0, kLeft, 20, 10});
  CallArgs(c, site.At(12), game::kRepeatOn, {0, 0, kRight, 20, 10});
  CallArgs(c, site.At(13), game::kRepeatOn, {0, 0, kL1, 20, 10});
  CallArgs(c, site.At(14), game::kRepeatOn, {0, 0, kR1, 20, 10});
  W32(game::kSetupWord, 0);
  W8(game::kMenuFlagByte, 1);
  Set(c, kV0, 1);
}

// Runs menu frames around the first-screen submenu until the first screen is gone; v0 = 0.
void F_0023D890(lifted::Context& c) {
  Frame frame(c, 16);
  for (;;) {
    lifted::LoopHead(c, game::kSubmenuLoop);
    CallSites site(0x0023D898);
    CallFrom(c, site.Next(), game::kInput);
    CallFrom(c, site.Next(), game::kCamera);
    CallFrom(c, site.Next(), game::kFirstScreenDriver);
    if (R32(game::kLayoutWord) == 0) break;
    CallFrom(c, site.Next(), game::kScreenPassA);
    CallFrom(c, site.Next(), game::kUpdatePass);
    CallFrom(c, site.Next(), game::kDrawPass);
    CallFrom(c, site.Next(), game::kTaskPass);
    CallFrom(c, site.Next(), game::kSpecialPass);
    CallFrom(c, site.Next(), game::kClosePass);
    CallFrom(c, site.Next(), game::kScreenPassB);
    CallFrom(c, site.Next(), game::kSoundTick);
    CallArgs(c, site.Next(), game::kSync, {0, 0});
    CallArgs(c, site.Next(), game::kVsync, {0});
    const u32 field = Lo(c, kV0) == 0 ? 1 : 0;
    const u32 idx = R32(game::kFlipIndex);
    CallArgs(c, site.Next(), game::kDrawOffset, {idx == 1 ? game::kDrawEnv1 : game::kDrawEnv0, 2048, 2048, field});
    CallArgs(c, site.Next(), game::kFlushCache, {0});
    CallArgs(c, site.Next(), game::kFlip, {game::kDoubleBuffer, idx});
    W32(game::kFlipIndex, 1 - idx);
    CallFrom(c, site.Next(), game::kSecondChain);
    CallArgs(c, site.Next(), game::kSync, {0, 0});
    CallArgs(c, site.Next(), game::kDrawStep, {0, field});
    CallArgs(c, site.Next(), game::kSync, {0, 0});
    CallFrom(c, site.Next(), game::kMainChain);
    CallArgs(c, site.Next(), game::kSync, {0, 0});
    CallArgs(c, site.Next(), game::kDrawStep, {1, field});
    CallArgs(c, site.Next(), game::kSync, {0, 0});
    CallFrom(c, site.Next(), game::kFrameStart);
  }
  Set(c, kV0, 0);
}

// The first screen's pass-A routine: the frame's window, screen state, leave check and close
// countdown; a0 (the slot) is not used.
void F_0023D9F8(lifted::Context& c) {
  Frame frame(c, 16);
  const auto block = [] { return R32(game::kLayoutWord); };
  const u32 count = R32(block() + kFrameCount);
  if (R8(block() + kLeaving) == 0) {
    if (R32(game::kModeWord) == 0 && R8(R32(game::kWorkWord) + 21) == 0 && count == 25) {
      CallArgs(c, 0x0023DA00, game::kFramedWindow, {3});
    }
    if (count == 20) W32(game::kScreenState, 1);
    if (count == 45 && R32(game::kDecided) == 0) W32(game::kScreenState, 2);
  }
  if (R32(game::kScreenState) != 0 && R32(game::kSetupWord) != 0 && R8(R32(game::kWorkWord) + 4) != 0) {
    W32(game::kScreenState, 0);
    W8(block() + kLeaving, 1);
    W32(game::kDecided, 5);
    W32(game::kSignal, 1);
    W32(game::kMenuWordE4, 0);
    W8(game::kMenuFlagByte, 0);
  }
  if (R32(game::kDecided) == 1) {
    const u32 before = R32(block() + kCloseCount);
    W32(block() + kCloseCount, before + 1);
    if (before == 19) W8(block() + kCloseRequest, 1);
  }
  if (R32(game::kDecided) == 5) {
    const u32 before = R32(block() + kCloseCount);
    W32(block() + kCloseCount, before + 1);
    if (before == 19) {
      W32(game::kDecided, 0);
      W32(game::kMenuCursorWord, 3);
      W8(block() + kCloseRequest, 1);
    }
  }
  const u32 frames = R32(block() + kFrameCount);
  if (frames <= 99999) W32(block() + kFrameCount, frames + 1);
}

// The first screen's pass-B routine: removes the screen when its close request is set; a0 (the
// slot) is not used.
void F_0023DB78(lifted::Context& c) {
  if (R8(R32(game::kLayoutWord) + kCloseRequest) == 0) return;
  Frame frame(c, 16);
  RemoveFirstScreen(c, 0x0023DB80);
}

// ---- the two-byte code advance ----

// Replaces the two-byte code at a0 (lead byte first) by the next code.
void F_0023DC30(lifted::Context& c) {
  const u32 code = Lo(c, kA0);
  const u32 trail = R8(code + 1);
  if (trail == 0x7E) {
    W8(code + 1, 0x80);
  } else if (trail == 0x9E) {
    W8(code + 1, (R8(code) & 1) != 0 ? 0x9F : 0xA0);
  } else if (trail == 0xFC) {
    W8(code + 1, 0x40);
    W8(code, (R8(code) + 1) & 0xFF);
  } else {
    W8(code + 1, (trail + 1) & 0xFF);
  }
}

// ---- the key cell ----

namespace {

// Cell header and the key's fields.
constexpr u32 kKind = 0, kRelease = 2, kShown = 3, kStep = 4, kAfterDraw = 8;
constexpr u32 kKeyBox = 16, kKeyText = 20, kKeyPicture = 24, kKeyChar = 28, kKeyEnd = 30;
constexpr u32 kKeyX = 32, kKeyY = 36, kKeyVariant = 40, kKeyClose = 41, kKeyHighlight = 42, kKeyState = 43;

// Fields of the key's children.
constexpr u32 kBoxRect = 32, kBoxHighlight = 110, kBoxState = 112, kBoxClose = 113;
constexpr u32 kTextX = 16, kTextY = 18, kTextClose = 37, kPictureAlpha = 48;

}  // namespace

// Makes a key cell: a0 = variant (0 text, 1 picture), a1 = x, a2 = y, a3 = its two character
// bytes, t0 bit 0 = highlight; v0 = the key, or 0 when pool 0 is full.
void F_0023DCA0(lifted::Context& c) {
  const u32 variant = Lo(c, kA0), x = Lo(c, kA1), y = Lo(c, kA2), chars = Lo(c, kA3), highlight = Lo(c, kT0) & 1;
  Frame frame(c, 80);
  const u32 rect = frame.Sp(), record = frame.Sp() + 16;
  CallArgs(c, 0x0023DCA8, game::kTakeCell, {0});
  const u32 key = Lo(c, kV0);
  if (key == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(key + kKind, 0);
  W32(key + kStep, game::kKeyStep);
  W8(key + kKeyChar, R8(chars));
  W8(key + kKeyChar + 1, R8(chars + 1));
  W8(key + kKeyVariant, variant);
  W8(key + kKeyHighlight, highlight);
  W8(key + kKeyState, 1);
  W8(key + kKeyClose, 0);
  W8(key + kKeyEnd, 0);
  W32(key + kKeyX, x);
  W32(key + kKeyY, y);
  const bool picture = (variant & 0xFF) != 0;
  W32(rect, FloatFromInt(x));
  W32(rect + 4, FloatFromInt(y));
  W32(rect + 8, FloatFromInt(x + (picture ? 68 : 32)));
  W32(rect + 12, FloatFromInt(y + 32));
  CallArgs(c, 0x0023DCB0, game::kBoxCell, {0, 0, picture ? 7u : 6u, rect, 0x26377, 1000000, R8(key + kKeyHighlight)});
  W32(key + kKeyBox, Lo(c, kV0));
  if (picture) {
    for (u32 i = 0; i < 28; i += 4) W32(record + i, R32(game::kPictureTemplate + i));
    W16(record + 28, 16 * (x + 16));
    W16(record + 30, 16 * (y + 8));
    W32(record + 32, 128);
    W32(record + 36, 210);
    W32(record + 40, 1000001);
    W8(record + 44, 0);
    CallArgs(c, 0x0023DCB8, game::kSpriteCell, {0, record});
    W32(key + kKeyPicture, Lo(c, kV0));
    W32(key + kKeyText, 0);
  } else {
    W16(record, x + 4);
    W16(record + 2, y + 4);
    W32(record + 4, key + kKeyChar);
    W32(record + 8, 210);
    W32(record + 12, 128);
    W32(record + 16, 1000001);
    W8(record + 20, 4);
    W8(record + 22, 1);
    CallArgs(c, 0x0023DCC0, game::kTextCell, {0, record});
    W32(key + kKeyText, Lo(c, kV0));
    W32(key + kKeyPicture, 0);
  }
  Set(c, kV0, key);
}

// The key cell's step routine (a0 = the key): shown byte, appearance, highlight, layout, close.
void F_0023DF30(lifted::Context& c) {
  const u32 key = Lo(c, kA0);
  const u32 box = R32(key + kKeyBox);
  const bool picture = R8(key + kKeyVariant) != 0;
  const u32 shown = R8(key + kShown);
  if (box != 0) W8(box + kShown, shown);
  const u32 content = R32(key + kKeyPicture) != 0 ? R32(key + kKeyPicture) : R32(key + kKeyText);
  if (content != 0) W8(content + kShown, shown);
  const u32 pic = R32(key + kKeyPicture);
  switch (RS8(key + kKeyState)) {
    case 0: {
      if (picture && pic != 0) {
        const i32 alpha = static_cast<i32>(R32(pic + kPictureAlpha)) + 16;
        W32(pic + kPictureAlpha, alpha > 128 ? 128 : alpha);
      }
      if (box == 0 || RS8(box + kBoxState) == 1) W8(key + kKeyState, 1);
      break;
    }
    case 1: {
      const u32 text = R32(key + kKeyText);
      if (R8(key + kKeyClose) != 0) {
        if (box != 0) W8(box + kBoxClose, 1);
        if (!picture && text != 0) {
          W8(text + kTextClose, 1);
          W32(key + kKeyText, 0);
        }
        W8(key + kKeyHighlight, 0);
        W8(key + kKeyState, 2);
      }
      if (box != 0) W8(box + kBoxHighlight, R8(key + kKeyHighlight));
      if (!picture) {
        const u32 x = R32(key + kKeyX), y = R32(key + kKeyY);
        if (box != 0) {
          W32(box + kBoxRect, FloatFromInt(x));
          W32(box + kBoxRect + 4, FloatFromInt(y));
          W32(box + kBoxRect + 8, FloatFromInt(x + 32));
          W32(box + kBoxRect + 12, FloatFromInt(y + 32));
        }
        if (text != 0) {
          W16(text + kTextX, x + 4);
          W16(text + kTextY, y + 4);
        }
      }
      break;
    }
    case 2: {
      if (picture && pic != 0) {
        const i32 alpha = static_cast<i32>(R32(pic + kPictureAlpha)) - 25;
        W32(pic + kPictureAlpha, alpha <= 0 ? 0 : alpha);
      }
      if (box == 0 || RS8(box + kBoxState) == 3) {
        if (box != 0) W8(box + kRelease, 1);
        W32(key + kKeyBox, 0);
        if (R32(key + kKeyPicture) != 0) {
          W8(R32(key + kKeyPicture) + kRelease, 1);
          W32(key + kKeyPicture, 0);
        }
        W8(key + kKeyState, 3);
        W32(key + kStep, 0);
      }
      break;
    }
    default:
      break;
  }
}

// ---- the character grid ----

namespace {

// The grid's fields (16-bit fields signed).
constexpr u32 kGridKeys = 16, kGridLit = 208, kGridCol0 = 212, kGridRow0 = 214, kGridColEnd = 216;
constexpr u32 kGridRowEnd = 218, kGridCursorCol = 220, kGridCursorRow = 224, kGridCols = 228, kGridRows = 230;
constexpr u32 kGridLitCol = 232, kGridLitRow = 234, kGridTargetX = 236, kGridTargetY = 238;
constexpr u32 kGridX = 240, kGridY = 242, kGridStepX = 244, kGridStepY = 246, kGridCount = 248;
constexpr u32 kGridClose = 249, kGridState = 250;

// Fields of a key the grid uses beyond the key cell's own names.
constexpr u32 kTextAlpha = 28, kTextState = 38;

u32 GridKey(u32 grid, i32 slot) { return R32(grid + kGridKeys + 4 * static_cast<u32>(slot)); }

// One 16-bit coordinate moved by its step and held at its target.
i32 StepToward(i32 now, i32 step, i32 target) {
  i32 moved = static_cast<i16>(now + step);
  if (step >= 0 && target < moved) moved = target;
  if (step < 0 && moved < target) moved = target;
  return moved;
}

}  // namespace

// Restarts the appearance of the key cell at a0: its box appears again, its content from alpha 0.
void F_0023DEE0(lifted::Context& c) {
  const u32 key = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 box = R32(key + kKeyBox);
  if (box != 0) CallArgs(c, 0x0023DEE8, game::kBoxAppear, {box});
  if (R8(key + kKeyVariant) != 0) {
    const u32 pic = R32(key + kKeyPicture);
    if (pic != 0) W32(pic + kPictureAlpha, 0);
  } else {
    const u32 text = R32(key + kKeyText);
    if (text != 0) {
      W32(text + kTextAlpha, 0);
      W8(text + kTextState, 0);
    }
  }
  W8(key + kKeyState, 0);
}

// Makes a character grid: a0, a1 = top-left key, a2 columns, a3 rows, t0, t1 = first column and
// row in the cursor space, t2, t3 = the cursor's column and row words, stack words 9 (code mode)
// and 10 (string or start code); v0 = the grid, or 0 when pool 0 is full.
void F_0023E0D8(lifted::Context& c) {
  const u32 x = Lo(c, kA0), y = Lo(c, kA1), cols = Lo(c, kA2), rows = Lo(c, kA3);
  const u32 col0 = Lo(c, kT0), row0 = Lo(c, kT1), cursor_col = Lo(c, kT2), cursor_row = Lo(c, kT3);
  const u32 mode = R32(Sp(c)), source = R32(Sp(c) + 8);
  Frame frame(c, 16);
  const u32 buffer = frame.Sp();
  CallArgs(c, game::kMakeGrid + 8, game::kTakeCell, {0});
  const u32 grid = Lo(c, kV0);
  if (grid == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(grid + kKind, 0);
  W32(grid + kStep, game::kCharacterGridStep);
  W16(grid + kGridTargetX, x);
  W16(grid + kGridX, x);
  W16(grid + kGridTargetY, y);
  W16(grid + kGridY, y);
  W16(grid + kGridCols, cols);
  W16(grid + kGridRows, rows);
  W16(grid + kGridCol0, col0);
  W16(grid + kGridRow0, row0);
  W16(grid + kGridColEnd, col0 + cols);
  W16(grid + kGridRowEnd, row0 + rows);
  W32(grid + kGridCursorCol, cursor_col);
  W32(grid + kGridCursorRow, cursor_row);
  W16(grid + kGridLitCol, 0xFFFF);
  W16(grid + kGridLitRow, 0xFFFF);
  W32(grid + kGridLit, 0);
  W16(grid + kGridStepX, 0);
  W16(grid + kGridStepY, 0);
  W8(grid + kGridCount, cols * rows);
  W8(grid + kGridClose, 0);
  W8(grid + kGridState, 0);
  W8(buffer + 2, 0);
  if (mode == 0 && R8(source) == 0x83 && R8(source + 1) == 0x41) {
    W8(source + 28, 0x83);
    W8(source + 29, 0x5C);
  }
  u32 code = source;
  for (i32 i = 0; i < RS8(grid + kGridCount); ++i) {
    lifted::LoopHead(c, game::kMakeGrid);
    const i32 columns = RS16(grid + kGridCols);
    const i32 column = i % columns, row = i / columns;
    CallArgs(c, game::kMakeGrid + 16, game::kBoundedCopy, {buffer, code, 2});
    CallArgs(c, game::kMakeGrid + 24, game::kMakeKey,
             {0, static_cast<u32>(RS16(grid + kGridTargetX) + column * 36),
              static_cast<u32>(RS16(grid + kGridTargetY) + row * 36), buffer, 0});
    const u32 key = Lo(c, kV0);
    W32(grid + kGridKeys + 4 * static_cast<u32>(i), key);
    if (key != 0) W8(key + kShown, 0);
    if (mode == 0) {
      code += 2;
    } else {
      CallArgs(c, game::kMakeGrid + 32, game::kCodeAdvance, {code});
    }
  }
  Set(c, kV0, grid);
}

// Starts sliding the grid at a0 one row up (a1 = 0) or down (a1 != 0).
void F_0023E360(lifted::Context& c) {
  const u32 grid = Lo(c, kA0);
  const i32 d = Lo(c, kA1) == 0 ? -1 : 1;
  W16(grid + kGridRow0, static_cast<u32>(RS16(grid + kGridRow0) + d));
  W16(grid + kGridRowEnd, static_cast<u32>(RS16(grid + kGridRowEnd) + d));
  W16(grid + kGridTargetY, static_cast<u32>(RS16(grid + kGridY) + 36 * d));
  W16(grid + kGridStepY, static_cast<u32>(4 * d));
  W16(grid + kGridStepX, static_cast<u32>((RS16(grid + kGridTargetX) - RS16(grid + kGridX)) / 12));
  const u32 lit = R32(grid + kGridLit);
  if (lit != 0) {
    W8(lit + kKeyHighlight, 0);
    W32(grid + kGridLit, 0);
  }
  W8(grid + kGridState, 6);
}

// The character grid's step routine (a0 = the grid): appearing row by row, highlight under the
// shared cursor, closing and releasing its keys, sliding.
void F_0023E3F8(lifted::Context& c) {
  const u32 grid = Lo(c, kA0);
  switch (RS8(grid + kGridState)) {
    case 0: {
      if (RS16(grid + kGridRows) <= 0) {
        W8(grid + kGridState, 1);
        return;
      }
      i32 hidden = -1;
      for (i32 r = 0; r < RS16(grid + kGridRows); ++r) {
        lifted::LoopHead(c, game::kCharacterGridStep);
        const u32 first = GridKey(grid, r * RS16(grid + kGridCols));
        if (first != 0 && R8(first + kShown) == 0) {
          hidden = r;
          break;
        }
      }
      if (hidden < 0) {
        W8(grid + kGridState, 1);
        return;
      }
      Frame frame(c, 16);
      for (i32 col = 0; col < RS16(grid + kGridCols); ++col) {
        lifted::LoopHead(c, game::kCharacterGridStep);
        const u32 key = GridKey(grid, hidden * RS16(grid + kGridCols) + col);
        if (key == 0) continue;
        W8(key + kShown, 1);
        CallArgs(c, game::kCharacterGridStep + 8, game::kRestartKey, {key});
      }
      return;
    }
    case 1: {
      if (R8(grid + kGridClose) != 0) {
        for (i32 i = 0; i < RS8(grid + kGridCount); ++i) {
          lifted::LoopHead(c, game::kCharacterGridStep);
          const u32 key = GridKey(grid, i);
          if (key != 0) W8(key + kKeyClose, 1);
        }
        W8(grid + kGridState, 2);
        return;
      }
      const i32 column = RS16(R32(grid + kGridCursorCol)) - RS16(grid + kGridCol0);
      const i32 row = RS16(R32(grid + kGridCursorRow)) - RS16(grid + kGridRow0);
      const i32 lit_col = RS16(grid + kGridLitCol), lit_row = RS16(grid + kGridLitRow);
      if (column != lit_col || row != lit_row) {
        if (lit_col != -1 && lit_row != -1) {
          const u32 old = GridKey(grid, lit_row * RS16(grid + kGridCols) + lit_col);
          if (old != 0) W8(old + kKeyHighlight, 0);
        }
      }
      if (column < 0 || column >= RS16(grid + kGridCols) || row < 0 || row >= RS16(grid + kGridRows)) {
        W32(grid + kGridLit, 0);
        return;
      }
      const u32 key = GridKey(grid, row * RS16(grid + kGridCols) + column);
      W32(grid + kGridLit, key);
      if (key != 0) W8(key + kKeyHighlight, 1);
      W16(grid + kGridLitRow, static_cast<u32>(row));
      W16(grid + kGridLitCol, static_cast<u32>(column));
      return;
    }
    case 2: {
      for (i32 i = 0; i < RS8(grid + kGridCount); ++i) {
        lifted::LoopHead(c, game::kCharacterGridStep);
        const u32 key = GridKey(grid, i);
        if (key == 0) continue;
        if (RS8(key + kKeyState) != 3) return;
        W8(key + kRelease, 1);
        W32(grid + kGridKeys + 4 * static_cast<u32>(i), 0);
      }
      W8(grid + kGridState, 3);
      return;
    }
    case 6: {
      const i32 x = StepToward(RS16(grid + kGridX), RS16(grid + kGridStepX), RS16(grid + kGridTargetX));
      W16(grid + kGridX, static_cast<u32>(x));
      const i32 y = StepToward(RS16(grid + kGridY), RS16(grid + kGridStepY), RS16(grid + kGridTargetY));
      W16(grid + kGridY, static_cast<u32>(y));
      const i32 columns = RS16(grid + kGridCols);
      for (i32 i = 0; i < RS8(grid + kGridCount); ++i) {
        lifted::LoopHead(c, game::kCharacterGridStep);
        const u32 key = GridKey(grid, i);
        if (key == 0) continue;
        W32(key + kKeyX, static_cast<u32>(RS16(grid + kGridX) + 36 * (i % columns)));
        W32(key + kKeyY, static_cast<u32>(RS16(grid + kGridY) + 36 * (i / columns)));
      }
      if (R32(grid + kGridX) == R32(grid + kGridTargetX)) W8(grid + kGridState, 1);
      return;
    }
    default:
      return;
  }
}

// ---- the character-entry screen: set-up and build-up ----

namespace {

// The screen's fields.
constexpr u32 kEntryGrids = 16, kEntryUnread = 64, kEntryEndKey = 100, kEntryField = 104, kEntryA3 = 108;
constexpr u32 kEntryZero1 = 112, kEntryZero2 = 116, kEntryPrompt = 120, kEntrySelector = 124, kEntryPage = 128;
constexpr u32 kEntryText = 132, kEntryCountByte = 136, kEntryChanged = 144, kEntryEnable = 148;
constexpr u32 kEntryCol0 = 152, kEntryRow0 = 156, kEntryColEnd = 160, kEntryRowEnd = 164;
constexpr u32 kEntryCursorCol = 168, kEntryCursorRow = 170, kEntryEndCol0 = 172, kEntryEndCol1 = 174;
constexpr u32 kEntryEndRow = 176, kEntryStartCode = 178, kEntryPageByte = 198, kEntryState = 199;
constexpr u32 kEntryClose = 200, kEntry201 = 201, kEntryFinished = 202, kEntryOnEnd = 203, kEntryAnswer = 204;
constexpr u32 kEntrySwitch = 207, kEntryVariant = 208;

constexpr u32 kEndKeyChars = 0x00440DD0;

// One grid of the screen's keyboard made from the call site given, with the code mode and the
// string (or start code) in the 9th and 10th argument slots of the caller's frame; v0 = the grid.
u32 MakeScreenGrid(Context& c, u32 site, u32 cell, u32 x, u32 y, u32 cols, u32 rows, u32 col0, u32 row0, u32 mode,
                   u32 source) {
  W32(Sp(c), mode);
  W32(Sp(c) + 8, source);
  CallArgs(c, site, game::kMakeGrid, {x, y, cols, rows, col0, row0, cell + kEntryCursorCol, cell + kEntryCursorRow});
  return Lo(c, kV0);
}

// A code-sequence grid of page 0: its start code written into the cell's buffer first.
u32 MakeCodeGrid(Context& c, u32 site, u32 cell, u32 x, u32 y, u32 cols, u32 rows, u32 col0, u32 row0, u32 mode,
                 u32 lead, u32 trail) {
  W8(cell + kEntryStartCode, lead);
  W8(cell + kEntryStartCode + 1, trail);
  return MakeScreenGrid(c, site, cell, x, y, cols, rows, col0, row0, mode, cell + kEntryStartCode);
}

// True when the grid in the slot exists and is active (all its keys shown).
bool GridActive(u32 cell, u32 slot) {
  const u32 grid = R32(cell + slot);
  return grid != 0 && RS8(grid + kGridState) == 1;
}

}  // namespace

// Sets up a character-entry screen: a0 variant, a1 page, a2 the owner's entry field, a3 kept,
// t0-t3 the owner's selector, page, text and count addresses, stack words 9-12 the cursor column
// and row and the changed and action-enable addresses; v0 = the screen, or 0 when pool 0 is full.
void F_0023E7E8(lifted::Context& c) {
  const u32 variant = Lo(c, kA0), page = Lo(c, kA1), field = Lo(c, kA2), a3 = Lo(c, kA3);
  const u32 selector = Lo(c, kT0), page_byte = Lo(c, kT1), text = Lo(c, kT2), count = Lo(c, kT3);
  const u32 col = R32(Sp(c)), row = R32(Sp(c) + 8), changed = R32(Sp(c) + 16), enable = R32(Sp(c) + 24);
  Frame frame(c, 16);
  CallArgs(c, game::kPageTwoMake + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(cell + kKind, 0);
  W8(cell + kEntryVariant, variant);
  W32(cell + kEntryField, field);
  W32(cell + kEntryA3, a3);
  W32(cell + kEntrySelector, selector);
  W32(cell + kEntryPage, page_byte);
  W32(cell + kEntryZero1, 0);
  W32(cell + kEntryZero2, 0);
  for (u32 i = 0; i < 12; ++i) W32(cell + kEntryGrids + 4 * i, 0);
  for (u32 i = 0; i < 9; ++i) W32(cell + kEntryUnread + 4 * i, 0);
  W32(cell + kEntryText, text);
  W32(cell + kEntryCountByte, count);
  W16(cell + kEntryCursorCol, col);
  W16(cell + kEntryCursorRow, row);
  W32(cell + kEntryChanged, changed);
  W32(cell + kEntryEndKey, 0);
  W32(cell + kEntryEnable, enable);
  W32(cell + kEntryPrompt, 0);
  W8(cell + kEntryPageByte, page);
  W8(cell + kEntryState, 0);
  W8(cell + kEntryClose, 0);
  W32(cell + kEntryCol0, 0);
  W32(cell + kEntryRow0, 0);
  for (const u32 b : {kEntry201, kEntryFinished, kEntryOnEnd, kEntryAnswer, kEntrySwitch}) W8(cell + b, 0);
  if (page == 0) {
    CallArgs(c, game::kPageTwoMake + 16, game::kPage0Setup, {cell + 16});
    W32(cell + kStep, game::kPage0Build);
  } else if (page == 1) {
    CallArgs(c, game::kPageTwoMake + 24, game::kPage1Setup, {cell + 16});
    W32(cell + kStep, game::kPage1Build);
  }
  Set(c, kV0, cell);
}

// Page 0's set-up (a0 = the screen + 16): its cursor space, end key place and top grid row.
void F_0023F2A8(lifted::Context& c) {
  const u32 cell = Lo(c, kA0) - 16;
  Frame frame(c, 16);
  W32(cell + kEntryColEnd, 16);
  W32(cell + kEntryRowEnd, 8);
  W16(cell + kEntryEndCol0, 8);
  W16(cell + kEntryEndCol1, 9);
  W16(cell + kEntryEndRow, 7);
  W32(cell + 16, MakeScreenGrid(c, game::kPage0Setup + 8, cell, 30, 116, 5, 2, 0, 0, 0, 0x00436880));
  W32(cell + 20, MakeScreenGrid(c, game::kPage0Setup + 16, cell, 214, 116, 5, 2, 5, 0, 0, 0x00436898));
  W8(cell + kEntryStartCode + 2, 0);
  W32(cell + 24, MakeCodeGrid(c, game::kPage0Setup + 24, cell, 398, 116, 6, 2, 10, 0, 12, 0x83, 0x9F));
}

// Page 0's build-up step (a0 = the screen): one grid row a frame below an active row, then the
// main step routine.
void F_0023F3C0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  if (R32(cell + 28) == 0) {
    if (!GridActive(cell, 16)) return;
    W32(cell + 28, MakeCodeGrid(c, game::kPage0Build + 8, cell, 30, 188, 5, 2, 0, 2, 10, 0x87, 0x54));
    W32(cell + 32, MakeScreenGrid(c, game::kPage0Build + 16, cell, 214, 188, 5, 2, 5, 2, 0, 0x004368B0));
    W32(cell + 36, MakeCodeGrid(c, game::kPage0Build + 24, cell, 398, 188, 6, 2, 10, 2, 12, 0x83, 0xAB));
  } else if (R32(cell + 40) == 0) {
    if (!GridActive(cell, 28)) return;
    W32(cell + 40, MakeScreenGrid(c, game::kPage0Build + 32, cell, 30, 260, 5, 3, 0, 4, 0, 0x004368C8));
    W32(cell + 44, MakeScreenGrid(c, game::kPage0Build + 40, cell, 214, 260, 5, 3, 5, 4, 0, 0x004368E8));
    W32(cell + 48, MakeCodeGrid(c, game::kPage0Build + 48, cell, 398, 260, 6, 3, 10, 4, 18, 0x83, 0xBF));
  } else if (R32(cell + 52) == 0) {
    if (!GridActive(cell, 40)) return;
    W32(cell + 52, MakeScreenGrid(c, game::kPage0Build + 56, cell, 30, 368, 5, 1, 0, 7, 0, 0x00436908));
    W32(cell + 56, MakeScreenGrid(c, game::kPage0Build + 64, cell, 214, 368, 3, 1, 5, 7, 0, 0x00440DC8));
    W32(cell + 60, MakeCodeGrid(c, game::kPage0Build + 72, cell, 398, 368, 6, 1, 10, 7, 18, 0x83, 0xD1));
    CallArgs(c, game::kPage0Build + 80, game::kMakeKey, {1, 322, 368, kEndKeyChars, 0});
    W32(cell + kEntryEndKey, Lo(c, kV0));
  } else {
    W8(cell + kEntryState, 1);
    W32(cell + kStep, game::kEntryMain);
  }
}

// Page 1's set-up (a0 = the screen + 16): its cursor space, end key place and top grid.
void F_0023F6F0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0) - 16;
  Frame frame(c, 16);
  W32(cell + kEntryColEnd, 12);
  W32(cell + kEntryRowEnd, 6);
  W16(cell + kEntryEndCol0, 10);
  W16(cell + kEntryEndCol1, 11);
  W16(cell + kEntryEndRow, 5);
  W32(cell + 16, MakeScreenGrid(c, 0x0023F6F8, cell, 114, 124, 12, 2, 0, 0, 0, 0x00436918));
}

// Page 1's build-up step (a0 = the screen): one grid a frame below an active one, then the main
// step routine.
void F_0023F770(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  if (R32(cell + 20) == 0) {
    if (!GridActive(cell, 16)) return;
    W32(cell + 20, MakeScreenGrid(c, game::kPage1Build + 8, cell, 114, 196, 12, 2, 0, 2, 0, 0x00436950));
  } else if (R32(cell + 24) == 0) {
    if (!GridActive(cell, 20)) return;
    W32(cell + 24, MakeScreenGrid(c, game::kPage1Build + 16, cell, 114, 268, 12, 1, 0, 4, 0, 0x00436988));
  } else if (R32(cell + 28) == 0) {
    if (!GridActive(cell, 24)) return;
    W32(cell + 28, MakeScreenGrid(c, game::kPage1Build + 24, cell, 114, 304, 10, 1, 0, 5, 0, 0x004369A8));
    CallArgs(c, game::kPage1Build + 32, game::kMakeKey, {1, 474, 304, kEndKeyChars, 0});
    W32(cell + kEntryEndKey, Lo(c, kV0));
  } else {
    W8(cell + kEntryState, 1);
    W32(cell + kStep, game::kEntryMain);
  }
}

// ---- the entry field ----

namespace {

// The field's fields.
constexpr u32 kFieldBox = 16, kFieldTitle = 20, kFieldText = 24, kFieldCursor = 28, kFieldCount = 32;
constexpr u32 kFieldX = 36, kFieldY = 40, kFieldTargetX = 44, kFieldTargetY = 48, kFieldStepX = 52;
constexpr u32 kFieldStepY = 56, kFieldTextX = 60, kFieldBlink = 64, kFieldState = 68, kFieldCursorOn = 70;
constexpr u32 kFieldClose = 71;

// Fields of the children beyond the names above.
constexpr u32 kPictureX = 44, kPictureY = 46;

// The cursor's x in sixteenths: slot n of the 24-unit row that starts 4 units into the text.
u32 CursorX(u32 field, u32 n) { return 16 * (R16(field + kFieldTextX) + 24 * n) - 64; }

// One coordinate of a slide moved by its step and held at its target.
i32 SlideToward(i32 now, i32 step, i32 target) {
  const i32 moved = static_cast<i32>(static_cast<u32>(now) + static_cast<u32>(step));
  if ((step < 0 && moved < target) || (step >= 0 && moved > target)) return target;
  return moved;
}

}  // namespace

// Makes an entry field: a0 = variant, a1 = the text, a2 = its count byte, a3 = cursor flag; v0 =
// the field, or 0 when pool 1 is full.
void F_0023F8E8(lifted::Context& c) {
  const u32 variant = Lo(c, kA0), text = Lo(c, kA1), count = Lo(c, kA2), flag = Lo(c, kA3) & 0xFF;
  Frame frame(c, 128);
  const u32 work = frame.Sp(), rect = frame.Sp() + 32, record = frame.Sp() + 48, picture = frame.Sp() + 80;
  for (u32 i = 0; i < 32; i += 4) W32(work + i, R32(game::kFieldRects + i));
  CallArgs(c, game::kOptionMake + 8, game::kTakeCell, {1});
  const u32 field = Lo(c, kV0);
  if (field == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(field + kKind, 0);
  W32(field + kStep, game::kFieldStep);
  W32(field + kFieldCount, count);
  CallArgs(c, game::kOptionMake + 16, game::kCopyQuadword, {rect, variant == 0 ? work : work + 16});
  CallArgs(c, game::kOptionMake + 24, game::kBoxCell, {0, 0, 5, rect, 0x26377, 1000000, 0});
  const u32 box = Lo(c, kV0);
  W32(field + kFieldBox, box);
  CallArgs(c, game::kOptionMake + 32, game::kBoxAppear, {box});
  const u32 x = IntFromFloat(R32(rect)), y = IntFromFloat(R32(rect + 4));
  W16(record, x + 8);
  W16(record + 2, y + 4);
  W32(record + 4, variant == 0 ? game::kTitle0 : game::kTitle1);
  W32(record + 8, 210);
  W32(record + 12, 0);
  W32(record + 16, 1000001);
  W8(record + 20, 1);
  W8(record + 22, 0);
  CallArgs(c, game::kOptionMake + 40, game::kTextCell, {0, record});
  W32(field + kFieldTitle, Lo(c, kV0));
  W32(field + kFieldTextX, x + 8);
  for (u32 i = 0; i < 28; i += 4) W32(picture + i, R32(game::kCursorTemplate + i));
  W16(picture + 28, 16 * (x + 8) + 384 * R8(count) - 64);
  W16(picture + 30, 16 * (y + 18));
  W32(picture + 32, 127);
  W32(picture + 36, 0xC86438);
  W32(picture + 40, 1000020);
  W8(picture + 44, 0);
  CallArgs(c, game::kOptionMake + 48, game::kSpriteCell, {4, picture});
  const u32 cursor = Lo(c, kV0);
  W32(field + kFieldCursor, cursor);
  if (cursor != 0) W8(cursor + kShown, flag);
  W16(record + 2, y + 22);
  W32(record + 4, text);
  W32(record + 16, 1000010);
  W8(record + 20, 4);
  CallArgs(c, game::kOptionMake + 56, game::kTextCell, {0, record});
  W32(field + kFieldText, Lo(c, kV0));
  W8(field + kFieldCursorOn, flag);
  W8(field + kFieldClose, 0);
  W32(field + kFieldX, x);
  W32(field + kFieldY, y);
  W32(field + kFieldTargetX, x);
  W32(field + kFieldTargetY, y);
  W32(field + kFieldStepX, 0);
  W32(field + kFieldStepY, 0);
  W8(field + kFieldState, 0);
  Set(c, kV0, field);
}

// Starts sliding the entry field at a0 to (a1, a2) in twelfths of the distance.
void F_0023FBA8(lifted::Context& c) {
  const u32 field = Lo(c, kA0), tx = Lo(c, kA1), ty = Lo(c, kA2);
  W32(field + kFieldTargetX, tx);
  W32(field + kFieldTargetY, ty);
  W32(field + kFieldStepX, static_cast<u32>(static_cast<i32>(tx - R32(field + kFieldX)) / 12));
  W32(field + kFieldStepY, static_cast<u32>(static_cast<i32>(ty - R32(field + kFieldY)) / 12));
  W8(field + kFieldState, 6);
}

// The entry field's step routine (a0 = the field): cursor flag, appearance, cursor place and
// blink, close, slide.
void F_0023FBF8(lifted::Context& c) {
  const u32 field = Lo(c, kA0);
  const u32 cursor = R32(field + kFieldCursor), box = R32(field + kFieldBox);
  if (cursor != 0) {
    if (R8(field + kFieldCursorOn) != 0 && R8(cursor + kShown) == 0) {
      W8(cursor + kShown, 1);
      W32(field + kFieldBlink, 0);
    } else if (R8(field + kFieldCursorOn) == 0 && R8(cursor + kShown) == 1) {
      W8(cursor + kShown, 0);
    }
  }
  switch (RS8(field + kFieldState)) {
    case 0: {
      if (cursor == 0) {
        W8(field + kFieldState, 1);
        break;
      }
      const i32 alpha = RS32(cursor + kPictureAlpha) + 16;
      if (alpha > 127) {
        W32(cursor + kPictureAlpha, 128);
        W8(field + kFieldState, 1);
      } else {
        W32(cursor + kPictureAlpha, static_cast<u32>(alpha));
      }
      break;
    }
    case 1: {
      if (R8(field + kFieldClose) != 0) {
        if (box != 0) W8(box + kBoxClose, 1);
        for (const u32 word : {kFieldTitle, kFieldText}) {
          const u32 text = R32(field + word);
          if (text != 0) W8(text + kTextClose, 1);
        }
        W8(field + kFieldState, 2);
      }
      const u32 n = R8(R32(field + kFieldCount));
      if (cursor != 0) W16(cursor + kPictureX, CursorX(field, n < 11 ? n : 11));
      if (R8(field + kFieldCursorOn) != 0) {
        const i32 blink = (RS32(field + kFieldBlink) + 1) % 60;
        W32(field + kFieldBlink, static_cast<u32>(blink));
        if (cursor != 0) W32(cursor + kPictureAlpha, blink >= -39 && blink <= 39 ? 127 : 0);
      }
      break;
    }
    case 2: {
      if (cursor != 0) W32(cursor + kPictureAlpha, 25);
      if (box == 0 || RS8(box + kBoxState) == 3) {
        if (cursor != 0) {
          W8(cursor + kRelease, 1);
          W32(field + kFieldCursor, 0);
        }
        if (box != 0) {
          W8(box + kRelease, 1);
          W32(field + kFieldBox, 0);
        }
        W32(field + kStep, 0);
        W8(field + kFieldState, 3);
        W8(field + kRelease, 1);
      }
      break;
    }
    case 6: {
      const i32 x = SlideToward(RS32(field + kFieldX), RS32(field + kFieldStepX), RS32(field + kFieldTargetX));
      W32(field + kFieldX, static_cast<u32>(x));
      const i32 y = SlideToward(RS32(field + kFieldY), RS32(field + kFieldStepY), RS32(field + kFieldTargetY));
      W32(field + kFieldY, static_cast<u32>(y));
      if (box != 0) {
        W32(box + kBoxRect, FloatFromInt(static_cast<u32>(x)));
        W32(box + kBoxRect + 4, FloatFromInt(static_cast<u32>(y)));
        W32(box + kBoxRect + 8, FloatFromInt(static_cast<u32>(x) + 304));
        W32(box + kBoxRect + 12, FloatFromInt(static_cast<u32>(y) + 52));
      }
      W32(field + kFieldTextX, static_cast<u32>(x) + 8);
      const u32 title = R32(field + kFieldTitle), text = R32(field + kFieldText);
      if (title != 0) {
        W16(title + kTextX, static_cast<u32>(x) + 8);
        W16(title + kTextY, static_cast<u32>(y) + 4);
      }
      if (text != 0) {
        W16(text + kTextX, static_cast<u32>(x) + 8);
        W16(text + kTextY, static_cast<u32>(y) + 22);
      }
      if (cursor != 0) {
        W16(cursor + kPictureX, CursorX(field, R8(R32(field + kFieldCount))));
        W16(cursor + kPictureY, 16 * (static_cast<u32>(y) & 0xFFFF) + 288);
      }
      if (x == RS32(field + kFieldTargetX) && y == RS32(field + kFieldTargetY)) W8(field + kFieldState, 1);
      break;
    }
    default:
      break;
  }
}

// ---- the choice prompt ----

namespace {

constexpr u32 kPromptGroup = 16, kPromptValueMode = 24, kPromptValue = 25, kPromptDone = 26, kPromptState = 27;
constexpr u32 kGroupLit = 83, kGroupClose = 84, kGroupState = 85;

// A hold counter that fires: pressed now, or held 24 frames and then every 6.
bool Fires(u32 counter) { return counter == 1 || (counter > 23 && (counter - 24) % 6 == 0); }

}  // namespace

// Makes a choice prompt over a list group made from a0-a3; v0 = the prompt, or 0 when pool 0 is
// full.
void F_0023FEC8(lifted::Context& c) {
  const u64 a0 = c.gpr[kA0], a1 = c.gpr[kA1], a2 = c.gpr[kA2], a3 = c.gpr[kA3];
  Frame frame(c, 16);
  CallArgs(c, 0x0023FED0, game::kTakeCell, {0});
  const u32 prompt = Lo(c, kV0);
  if (prompt == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(prompt + kKind, 0);
  W32(prompt + kStep, game::kPromptStep);
  c.gpr[kA0] = a0;
  c.gpr[kA1] = a1;
  c.gpr[kA2] = a2;
  c.gpr[kA3] = a3;
  CallFrom(c, 0x0023FED8, game::kGroupMake);
  W32(prompt + kPromptGroup, Lo(c, kV0));
  W8(prompt + kPromptValueMode, a3 != ~u64{0} ? 1 : 0);
  W8(prompt + kPromptValue, static_cast<u32>(a3) & 0xFF);
  W8(prompt + kPromptState, 0);
  W8(prompt + kPromptDone, 0);
  Set(c, kV0, prompt);
}

// The choice prompt's step routine (a0 = the prompt): waits for its group, takes the answer,
// closes and releases the group.
void F_0023FF80(lifted::Context& c) {
  const u32 prompt = Lo(c, kA0);
  const u32 group = R32(prompt + kPromptGroup);
  switch (RS8(prompt + kPromptState)) {
    case 0:
      if (group != 0 && RS8(group + kGroupState) == 1) W8(prompt + kPromptState, 1);
      return;
    case 1: {
      if (R8(prompt + kPromptValueMode) != 0) {
        Frame frame(c, 16);
        if (Fires(R8(game::kLeft)) || Fires(R8(game::kRight))) {
          W8(prompt + kPromptValue, 1 - R8(prompt + kPromptValue));
          PlaySound(c, 0x0023FF88, 1001);
        }
        W8(group + kGroupLit, R8(prompt + kPromptValue));
        if (R8(game::kPadCircle) == 1) {
          PlaySound(c, 0x0023FF90, 1003);
          W8(group + kGroupClose, 1);
          W8(prompt + kPromptValue, 0xFF);
          W8(prompt + kPromptState, 2);
        } else if (R8(game::kPadCross) == 1) {
          PlaySound(c, 0x0023FF98, 1002);
          W8(group + kGroupClose, 1);
          W8(prompt + kPromptState, 2);
        }
      } else {
        if (R8(game::kPadCross) == 1 || R8(game::kPadCircle) == 1) W8(prompt + kPromptDone, 1);
        if (R8(prompt + kPromptDone) != 0) {
          W8(group + kGroupClose, 1);
          W8(prompt + kPromptState, 2);
        }
      }
      return;
    }
    case 2:
      if (RS8(group + kGroupState) == 3) {
        W8(group + kRelease, 1);
        W32(prompt + kPromptGroup, 0);
        W8(prompt + kPromptState, 3);
      }
      return;
    default:
      return;
  }
}

// ---- the character-entry screen: main step ----

namespace {

constexpr u32 kEntrySecondCount = 196, kSixteenF = 0x41800000;
constexpr u32 kFirstPromptText0 = 0x00426AC8, kFirstPromptText1 = 0x00426B48;
constexpr u32 kSecondPromptText0 = 0x00426AE8, kSecondPromptText1 = 0x00426B08;
constexpr u32 kPadUp = 0, kPadDown = 1, kPadLeftButton = 2, kPadRightButton = 3, kPadCrossButton = 5;
constexpr u32 kPadSquare = 6, kPadCircleButton = 7, kPadL1 = 8, kPadR1 = 11, kPadStart = 14;

// The main step's call sites, one per routine, in the order of its callees: sound, prompt, key
// text, append, field slide.
constexpr u32 kMainSound = 0x0023E9C8, kMainPrompt = 0x0023E9D0, kMainKeyText = 0x0023E9D8;
constexpr u32 kMainAppend = 0x0023E9E0, kMainSlide = 0x0023E9E8;

bool Pressed(u32 button) { return R8(game::kUp + button) == 1; }
bool Fire(u32 button) { return Fires(R8(game::kUp + button)); }

void Sound(Context& c, u32 number) { PlaySound(c, kMainSound, number); }

// Opens a prompt with the text given over the box record at frame, the entry list after it.
void OpenPrompt(Context& c, u32 cell, u32 frame, u32 text) {
  const u32 list = frame + 16;
  W32(list, 0xFFFFFFFFu);
  W32(list + 4, text);
  W32(frame + 12, FloatSub(R32(frame + 12), kSixteenF));
  CallArgs(c, kMainPrompt, game::kPopupMake, {frame, 1, list, 0});
  W32(cell + kEntryPrompt, Lo(c, kV0));
  Sound(c, 1017);
}

u32 FirstPromptText(u32 cell) { return RS8(cell + kEntryVariant) != 0 ? kFirstPromptText1 : kFirstPromptText0; }

}  // namespace

// The highlighted key's text of the first grid of the screen at a0 that has one: v0 = the text
// (0 when none), v1 = the grid's number + 1 (12 when none).
void F_0023E970(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  for (u32 i = 0; i < 12; ++i) {
    lifted::LoopHead(c, game::kFindKeyText);
    const u32 grid = R32(cell + kEntryGrids + 4 * i);
    if (grid != 0 && R32(grid + kGridLit) != 0) {
      Set(c, kV0, R32(grid + kGridLit) + 28);
      Set(c, kV1, i + 1);
      return;
    }
  }
  Set(c, kV0, 0);
  Set(c, kV1, 12);
}

// The character-entry screen's main step (a0 = the screen): cursor, typing, deleting, page
// switch, the prompts and the closing of its keyboard.
void F_0023E9C0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 144);
  const u32 box = frame.Sp();
  W64(box, R64(game::kBoxRecord));
  W64(box + 8, R64(game::kBoxRecord + 8));
  const u32 field = R32(cell + kEntryField);
  const u32 end_key = R32(cell + kEntryEndKey);
  const u32 enabled = R8(R32(cell + kEntryEnable));
  const u32 changed = R32(cell + kEntryChanged);
  switch (RS8(cell + kEntryState)) {
    case 1: {
      if (field != 0) W8(field + kFieldCursorOn, 1);
      bool close = false;
      if (Pressed(kPadCircleButton)) {
        if (enabled != 1) return;
        Sound(c, 1003);
        W8(cell + kEntryClose, 1);
        close = true;
      } else if (Pressed(kPadStart)) {
        if (enabled != 1) return;
        W16(cell + kEntryCursorCol, R16(cell + kEntryEndCol0));
        W16(cell + kEntryCursorRow, R16(cell + kEntryEndRow));
        W8(cell + kEntryOnEnd, 1);
        if (end_key != 0) W8(end_key + kKeyHighlight, 1);
        OpenPrompt(c, cell, box, FirstPromptText(cell));
        W16(cell + kEntrySecondCount, 0);
        W8(cell + kEntryState, 7);
        return;
      } else {
        close = R8(cell + kEntryClose) != 0;
      }
      if (close) {
        for (u32 i = 0; i < 12; ++i) {
          lifted::LoopHead(c, game::kEntryMain);
          const u32 grid = R32(cell + kEntryGrids + 4 * i);
          if (grid != 0) W8(grid + kGridClose, 1);
        }
        if (end_key != 0) W8(end_key + kKeyClose, 1);
        if (R8(cell + kEntrySwitch) == 0 && field != 0) {
          W8(field + kFieldCursorOn, 0);
          if (R8(cell + kEntryFinished) == 0) {
            CallArgs(c, kMainSlide, game::kOptionMove, {field, 296, 56});
          } else if (RS8(cell + kEntryVariant) == 1) {
            W8(field + kFieldClose, 1);
          } else {
            CallArgs(c, kMainSlide, game::kOptionMove, {field, 296, R8(R32(cell + kEntrySelector)) != 0 ? 112u : 56u});
          }
        }
        W8(cell + kEntryState, 2);
        return;
      }
      // Horizontal editing.
      const u32 n = R8(R32(cell + kEntryCountByte));
      const u32 text = R32(cell + kEntryText);
      const i32 col0 = RS32(cell + kEntryCol0), col_end = RS32(cell + kEntryColEnd);
      if (Fire(kPadSquare)) {
        if (n == 0) {
          Sound(c, 1003);
        } else {
          W8(text + 2 * n - 1, 0);
          W8(text + 2 * n - 2, 0);
          W8(changed, 1);
          Sound(c, 1006);
        }
      } else if (R8(cell + kEntryOnEnd) != 0) {
        if (Fire(kPadLeftButton)) {
          Sound(c, 1001);
          W16(cell + kEntryCursorCol, static_cast<u32>(RS16(cell + kEntryEndCol0) - 1));
        } else if (Fire(kPadRightButton)) {
          Sound(c, 1001);
          const i32 col = static_cast<i16>(RS16(cell + kEntryEndCol1) + 1);
          W16(cell + kEntryCursorCol, static_cast<u32>(col >= col_end ? col0 : col));
        } else if (Pressed(kPadCrossButton)) {
          if (enabled != 1) return;
          OpenPrompt(c, cell, box, FirstPromptText(cell));
          W16(cell + kEntrySecondCount, 0);
          W8(cell + kEntryState, 7);
          return;
        }
      } else {
        if (Fire(kPadLeftButton)) {
          Sound(c, 1001);
          const i32 col = static_cast<i16>(RS16(cell + kEntryCursorCol) - 1);
          W16(cell + kEntryCursorCol, static_cast<u32>(col < col0 ? col_end + col : col));
        } else if (Fire(kPadRightButton)) {
          Sound(c, 1001);
          const i32 col = static_cast<i16>(RS16(cell + kEntryCursorCol) + 1);
          W16(cell + kEntryCursorCol, static_cast<u32>(col >= col_end ? col0 : col));
        } else if (Fire(kPadCrossButton)) {
          if (enabled != 1) return;
          if (n >= 12) {
            Sound(c, 1003);
          } else {
            CallArgs(c, kMainKeyText, game::kFindKeyText, {cell});
            const u32 key_text = Lo(c, kV0);
            if (key_text == 0) return;
            Sound(c, 1006);
            CallArgs(c, kMainAppend, game::kStringAppend, {text, key_text});
            W8(changed, 1);
          }
        }
      }
      // Vertical moves and the page.
      const i32 row0 = RS32(cell + kEntryRow0), row_end = RS32(cell + kEntryRowEnd);
      if (Fire(kPadUp)) {
        Sound(c, 1001);
        const i32 row = static_cast<i16>(RS16(cell + kEntryCursorRow) - 1);
        W16(cell + kEntryCursorRow, static_cast<u32>(row < row0 ? row_end + row : row));
      } else if (Fire(kPadDown)) {
        Sound(c, 1001);
        const i32 row = static_cast<i16>(RS16(cell + kEntryCursorRow) + 1);
        W16(cell + kEntryCursorRow, static_cast<u32>(row >= row_end ? row0 : row));
      } else if (Pressed(kPadR1)) {
        Sound(c, 1001);
        const u32 page = R32(cell + kEntryPage);
        const u32 next = (R8(page) + 1) & 0xFF;
        W8(page, static_cast<i8>(next) >= 2 ? 0 : next);
        W8(cell + kEntrySwitch, 1);
        W8(cell + kEntryClose, 1);
      } else if (Pressed(kPadL1)) {
        Sound(c, 1001);
        const u32 page = R32(cell + kEntryPage);
        const u32 next = (R8(page) - 1) & 0xFF;
        W8(page, static_cast<i8>(next) < 0 ? 1 : next);
        W8(cell + kEntrySwitch, 1);
        W8(cell + kEntryClose, 1);
      }
      // The end key.
      const i32 col = RS16(cell + kEntryCursorCol), row = RS16(cell + kEntryCursorRow);
      const u32 on_end =
          row == RS16(cell + kEntryEndRow) && RS16(cell + kEntryEndCol0) <= col && col <= RS16(cell + kEntryEndCol1);
      W8(cell + kEntryOnEnd, on_end);
      if (end_key != 0) W8(end_key + kKeyHighlight, on_end);
      return;
    }
    case 7: {
      const u32 prompt = R32(cell + kEntryPrompt);
      if (prompt != 0 && RS8(prompt + kPromptState) != 3) return;
      const i32 answer = prompt != 0 ? RS8(prompt + kPromptValue) : -1;
      if (prompt != 0) {
        W8(prompt + kRelease, 1);
        W32(cell + kEntryPrompt, 0);
      }
      if (answer == -1) {
        W8(cell + kEntryState, 1);
      } else if (RS16(cell + kEntrySecondCount) != 0) {
        if (answer != 1) W8(cell + kEntryAnswer, 1);
        W8(changed, 0);
        W8(cell + kEntryFinished, 1);
        W8(cell + kEntryState, 1);
        W8(cell + kEntryClose, 1);
      } else if (answer == 1) {
        W8(cell + kEntryState, 1);
      } else if (RS8(cell + kEntryVariant) == 1) {
        W8(cell + kEntryAnswer, 1);
        W8(cell + kEntryClose, 1);
        W8(cell + kEntryFinished, 1);
        W8(cell + kEntryState, 1);
        W8(changed, 0);
      } else if (R8(changed) != 0) {
        W16(cell + kEntrySecondCount, static_cast<u32>(RS16(cell + kEntrySecondCount) + 1));
        OpenPrompt(c, cell, box,
                   R8(R32(cell + kEntrySelector)) != 0 ? kSecondPromptText1 : kSecondPromptText0);
      } else {
        W8(cell + kEntryState, 1);
        W8(cell + kEntryClose, 1);
        W8(cell + kEntryFinished, 1);
      }
      return;
    }
    case 2: {
      if (end_key != 0) {
        if (RS8(end_key + kKeyState) == 3) {
          W8(end_key + kRelease, 1);
          W32(cell + kEntryEndKey, 0);
        }
        return;
      }
      for (u32 i = 0; i < 12; ++i) {
        lifted::LoopHead(c, game::kEntryMain);
        const u32 slot = cell + kEntryGrids + 4 * i;
        const u32 grid = R32(slot);
        if (grid == 0) continue;
        if (RS8(grid + kGridState) != 3) return;
        W8(grid + kRelease, 1);
        W32(slot, 0);
      }
      W8(cell + kEntryState, 3);
      return;
    }
    default:
      return;
  }
}

// ---- the selection screen's cell ----

// Makes the selection screen's cell: a0 variant, a1 the owner's entry field, a2, a3, t0-t3 the
// owner's addresses; v0 = the cell, or 0 when pool 0 is full.
void F_00240168(lifted::Context& c) {
  const u32 variant = Lo(c, kA0), field = Lo(c, kA1), a2 = Lo(c, kA2), a3 = Lo(c, kA3);
  const u32 t0 = Lo(c, kT0), t1 = Lo(c, kT1), t2 = Lo(c, kT2), t3 = Lo(c, kT3);
  Frame frame(c, 16);
  CallArgs(c, 0x00240170, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, field);
  W8(cell + kKind, 0);
  W32(cell + kStep, 0x00240268);
  for (const u32 word : {36u, 32u, 28u, 24u, 20u}) W32(cell + word, 0);
  W8(cell + 73, variant);
  W32(cell + 48, a2);
  W32(cell + 52, a3);
  W32(cell + 44, t0);
  W32(cell + 56, t1);
  W32(cell + 60, t2);
  W32(cell + 64, t3);
  W8(cell + 72, 0);
  W32(cell + 40, 0);
  for (const u32 byte : {68u, 69u, 70u, 71u}) W8(cell + byte, 0);
  Set(c, kV0, cell);
}

// ---- the part-tree matrices of the submenu preview ----

namespace {

constexpr u32 kAngleHigh = 0x00440098, kAnglePeriod = 0x0044009C;
constexpr u32 kAngleLow = 0x004400A0, kExtraAngle = 0x004400A4;

// One angle wrapped once into the limits.
u32 WrapAngle(u32 angle) {
  if (FloatAbove(angle, R32(kAngleHigh))) return FloatSub(angle, R32(kAnglePeriod));
  if (FloatBelow(angle, R32(kAngleLow))) return FloatAdd(angle, R32(kAnglePeriod));
  return angle;
}

}  // namespace

// One part of a menu model's part tree and, recursively, its children and following siblings:
// a0 = model entry, a1 = the part, a2 = parent matrix, a3 passed on, t0 = output array, t1 = mode
// byte, t2 passed on. Each visited part takes the next slot of the part matrix index 0x440dc0.
void F_0023D418(lifted::Context& c) {
  const u64 a3 = c.gpr[kA3], t1 = c.gpr[kT1], t2 = c.gpr[kT2];
  const u32 model = Lo(c, kA0), part = Lo(c, kA1), parent = Lo(c, kA2), out = Lo(c, kT0);
  Frame frame(c, 128);
  const u32 local = frame.Sp(), angles = frame.Sp() + 64, move = frame.Sp() + 80;
  const u32 n = R32(game::kNodeCounter);
  const u32 slot = out + 64 * n;
  if (R16(part + 4) == 0xFFFF) {
    CallArgs(c, game::kPartWalk + 8, game::kCopyMatrix, {slot, parent});
  } else {
    const u32 keys = model + R32(part + 48);
    PutArgs(c, {angles, keys + 64, keys + 192, keys + 96, keys + 208});
    CallFloats(c, game::kPartWalk + 16, game::kHermite, {0});
    for (u32 i = 0; i < 3; ++i) W32(angles + 4 * i, WrapAngle(R32(angles + 4 * i)));
    CallArgs(c, game::kPartWalk + 24, game::kIdentity, {local});
    PutArgs(c, {local, local});
    CallFloats(c, game::kPartWalk + 32, game::kRotateX, {R32(angles)});
    PutArgs(c, {local, local});
    CallFloats(c, game::kPartWalk + 40, game::kRotateY, {R32(angles + 4)});
    PutArgs(c, {local, local});
    CallFloats(c, game::kPartWalk + 48, game::kRotZ, {R32(angles + 8)});
    PutArgs(c, {move, keys + 16, keys + 144, keys + 48, keys + 160});
    CallFloats(c, game::kPartWalk + 56, game::kHermite, {0});
    if (static_cast<i8>(t1 & 0xFF) == 1 && (n == 17 || n == 13)) {
      PutArgs(c, {local, local});
      CallFloats(c, game::kPartWalk + 64, game::kRotateX, {R32(kExtraAngle)});
    }
    CallArgs(c, game::kPartWalk + 72, game::kTranslate, {local, local, move});
    CallArgs(c, game::kPartWalk + 80, game::kMatrixProduct, {slot, parent, local});
  }
  W32(game::kNodeCounter, n + 1);
  const auto walk = [&](u32 site, u32 next, u32 matrix) {
    PutArgs(c, {model, model + next, matrix});
    c.gpr[kA3] = a3;
    Set(c, kT0, out);
    c.gpr[kT1] = t1;
    c.gpr[kT2] = t2;
    CallFrom(c, site, game::kPartWalk);
  };
  const u32 child = R32(part + 56);
  if (child != 0) walk(game::kPartWalk + 88, child, slot);
  const u32 sibling = R32(part + 60);
  if (sibling != 0) walk(game::kPartWalk + 96, sibling, parent);
}

// ---- the store prompt ----

namespace {

constexpr u32 kStoreItem = 16, kStoreText = 20, kStoreCount = 24, kStorePosition = 28, kStoreMark = 32;
constexpr u32 kStorePhase = 34, kStoreState = 36, kStoreFinished = 37, kStoreQuestion = 52, kStoreTarget = 56;
constexpr u32 kStoreChoice = 60;
constexpr u32 kStoreTemplate = 0x00436860;
constexpr u32 kPictureRecordBytes = 0x4420;
constexpr u32 kSixteen = 0x41800000;

// Puts a question up from the call sites given: the template copied into the frame at frame
// (its float +12 lowered by 16), the one-entry list record at frame + 16; v0 = the question.
u32 PutQuestion(Context& c, u32 text_site, u32 group_site, u32 frame, u32 text_cell, u32 entry_word, u32 entry) {
  W64(frame, R64(kStoreTemplate));
  W64(frame + 8, R64(kStoreTemplate + 8));
  CallArgs(c, text_site, game::kTextEntry, {text_cell, 16, entry});
  const u32 list = frame + 16;
  W32(list, entry_word);
  W32(list + 4, Lo(c, kV0));
  W32(frame + 12, FloatSub(R32(frame + 12), kSixteen));
  CallArgs(c, group_site, game::kGroupMake, {frame, 1, list, 0});
  return Lo(c, kV0);
}

}  // namespace

// Makes a store prompt: a0 the owner's item cell, a1 its text cell, a2 its item count word, a3 its
// position word, t0 the store's destination; v0 = the prompt, or 0 when pool 0 is full.
void F_0023CEB8(lifted::Context& c) {
  const u32 item = Lo(c, kA0), text = Lo(c, kA1), count = Lo(c, kA2), position = Lo(c, kA3), target = Lo(c, kT0);
  Frame frame(c, 32);
  W64(frame.Sp(), R64(kStoreTemplate));
  W64(frame.Sp() + 8, R64(kStoreTemplate + 8));
  CallArgs(c, game::kSubScreen2 + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + kStoreItem, item);
  W8(cell + kKind, 0);
  W32(cell + kStep, game::kStoreStep);
  W32(cell + kStoreCount, count);
  W32(cell + kStorePosition, position);
  W32(cell + kStoreTarget, target);
  for (const u32 b : {38u, 37u, 36u, 39u, 40u, 60u}) W8(cell + b, 0);
  W32(cell + kStoreText, text);
  W16(cell + kStorePhase, 0);
  W16(cell + kStoreMark, 100);
  W32(cell + kStoreQuestion, PutQuestion(c, game::kSubScreen2 + 16, game::kSubScreen2 + 24, frame.Sp(), text, 32, 0));
  CallArgs(c, game::kSubScreen2 + 32, game::kItemSlots, {item, 0xFFFFFFFFu, 0, 3, 0xFFFFFFFFu, 0xFFFFFFFFu});
  Set(c, kV0, cell);
}

// The store prompt's step routine (a0 = the prompt): the questions' appearance, the choice, the
// closing, the second question and the store.
void F_0023CFF0(lifted::Context& c) {
  constexpr u32 kSiteText = game::kStoreStep + 8, kSiteGroup = game::kStoreStep + 16,
                kSiteSound = game::kStoreStep + 24, kSiteRestart = game::kStoreStep + 32;
  const u32 cell = Lo(c, kA0);
  const u32 question = R32(cell + kStoreQuestion);
  Frame frame(c, 32);
  const auto sound = [&](u32 number) { PlaySound(c, kSiteSound, number); };
  const auto restart = [&] {
    const u32 t1 = RS32(R32(cell + kStoreCount)) <= 0 ? 0xFFFFFFFFu : 5u;
    CallArgs(c, kSiteRestart, game::kItemSlots, {R32(cell + kStoreItem), 6, 0, 3, 0xFFFFFFFFu, t1});
  };
  switch (RS8(cell + kStoreState)) {
    case 0:
      if (question != 0 && RS8(question + kGroupState) == 1) {
        W16(cell + kStorePhase, R16(cell + kStorePhase) + 1);
        W8(cell + kStoreState, 1);
      }
      return;
    case 2:
      if (question == 0 || RS8(question + kGroupState) != 3) return;
      W8(question + kRelease, 1);
      W32(cell + kStoreQuestion, 0);
      if (RS16(cell + kStorePhase) == 2) {
        const u32 next = PutQuestion(c, kSiteText, kSiteGroup, frame.Sp(), R32(cell + kStoreText), 0xFFFFFFFFu, 1);
        W8(cell + kStoreState, 0);
        W32(cell + kStoreQuestion, next);
        sound(1017);
      } else {
        W8(cell + kStoreFinished, 1);
      }
      return;
    case 1:
      break;
    default:
      return;
  }
  const u32 device = R32(game::kAuxWord);
  const u32 choice = R8(cell + kStoreChoice);
  if (Fires(R8(game::kRight)) || Fires(R8(game::kLeft)) || RS16(device + 76) != 0) {
    W8(cell + kStoreChoice, 1 - choice);
    sound(1001);
    if (question != 0) W8(question + kGroupLit, R8(cell + kStoreChoice));
  } else if (R8(game::kPadCircle) == 1 || R8(device + 81) == 1) {
    sound(1003);
    restart();
    W16(cell + kStorePhase, 1);
    if (question != 0) W8(question + kGroupClose, 1);
    W8(cell + kStoreState, 2);
  } else if ((R8(game::kPadCross) == 1 || R8(device + 80) == 1) && static_cast<i8>(choice) == 1) {
    sound(1003);
    if (RS16(cell + kStorePhase) == 1) restart();
    if (question != 0) W8(question + kGroupClose, 1);
    W8(cell + kStoreState, 2);
  } else if ((R8(game::kPadCross) == 1 || R8(device + 80) == 1) && choice == 0) {
    sound(1002);
    if (question != 0) W8(question + kGroupClose, 1);
    if (RS16(cell + kStorePhase) == 1) {
      W16(cell + kStorePhase, RS32(R32(cell + kStoreCount)) != 0 ? 2 : 3);
      W8(cell + kStoreState, 2);
      if (question != 0) W8(question + kGroupLit, choice);
    } else {
      u32 from = R32(game::kGridWord), to = R32(cell + kStoreTarget);
      const u32 end = from + kPictureRecordBytes;
      for (; from != end; from += 32, to += 32) {
        lifted::LoopHead(c, game::kStoreStep);
        for (u32 i = 0; i < 32; i += 8) W64(to + i, R64(from + i));
      }
      W8(cell + kStoreState, 2);
    }
  } else if (question != 0) {
    W8(question + kGroupLit, choice);
  }
}

// ---- the picture picker: opening and picture cells ----

namespace {

// The picker's fields.
constexpr u32 kPickItem = 16, kPickText = 20, kPickCount = 24, kPickPosition = 28, kPickRow = 32;
constexpr u32 kPickPhase = 34, kPickState = 36, kPickFinished = 37, kPickSlots = 52, kPickUp = 100;
constexpr u32 kPickDown = 104, kPickCursorCell = 108, kPickOpener = 112, kPickPrompt = 116, kPickWork = 120;
constexpr u32 kPickFile = 124, kPickPulse = 128, kPickPulseStep = 132, kPickFade = 136, kPickScrollLeft = 140;
constexpr u32 kPickScroll = 144, kPickCursor = 148, kPickPulseWhich = 152, kPickPulseDir = 153;
constexpr u32 kPickScrollDir = 154, kPickChoice = 155;

constexpr u32 kPickPulseStepWord = 0x00440094;
constexpr u32 kPictureBytes = 17440, kPictureFile = 3800;
constexpr u32 kTwentyEightF = 0x41E00000;

}  // namespace

// Opens the picture picker screen for the opener cell at a0 and starts reading its picture file;
// v0 = the screen's cell, or 0 when pool 0 is full.
void F_0023BC40(lifted::Context& c) {
  const u32 opener = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, game::kOpenPicturePicker + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(cell + kKind, 0);
  W32(cell + kStep, game::kPickStep);
  W32(cell + kPickItem, R32(opener + 100));
  W32(cell + kPickText, R32(opener + 104));
  W32(cell + kPickCount, opener + 160);
  W32(cell + kPickPosition, opener + 164);
  W16(cell + kPickRow, 15);
  W32(cell + kPickOpener, opener);
  W32(cell + kPickPulse, kTwentyEightF);
  W32(cell + kPickPulseStep, R32(kPickPulseStepWord));
  W8(cell + kPickPulseDir, 1);
  W8(cell + kPickPulseWhich, 2);
  for (const u32 b : {38u, 37u, 36u, 39u, 40u}) W8(cell + b, 0);
  W16(cell + kPickPhase, 0);
  W32(cell + kPickScroll, 0);
  W32(cell + kPickCursor, 0);
  W32(cell + kPickFade, 0);
  W8(cell + kPickScrollDir, 0);
  W8(cell + kPickChoice, 0);
  W32(cell + kPickUp, 0);
  W32(cell + kPickDown, 0);
  W32(cell + kPickCursorCell, 0);
  for (u32 i = 0; i < 12; ++i) W32(cell + kPickSlots + 4 * i, 0);
  W32(cell + kPickPrompt, 0);
  CallArgs(c, game::kOpenPicturePicker + 16, game::kItemSlots,
           {R32(cell + kPickItem), 0xFFFFFFFFu, 0, 3, 0xFFFFFFFFu, 0xFFFFFFFFu});
  const u32 work = R32(game::kLoadBufferWord);
  W32(cell + kPickWork, work);
  W32(cell + kPickFile, work + (work & 0x7F));
  CallArgs(c, game::kOpenPicturePicker + 24, game::kReadFile, {kPictureFile, R32(cell + kPickFile), 0, 0});
  Set(c, kV0, cell);
}

// Shows picture a2 of the loaded file in slot a1 at row a3 (a0 = the picker + 16): uploads its
// pixels and palette into the picture's GS slot and makes its picture cell; v0 = the cell.
void F_0023BDC0(lifted::Context& c) {
  const u32 base16 = Lo(c, kA0), slot = Lo(c, kA1), picture = Lo(c, kA2), row = Lo(c, kA3);
  Frame frame(c, 64);
  const u32 record = frame.Sp();
  const u32 file = R32(base16 + 108);
  const u32 s = static_cast<u32>(SLo(c, kA2) % 12);
  const u32 column = static_cast<u32>(static_cast<i32>(slot) % 4);
  const u32 entry = file + kPictureBytes * picture;
  CallArgs(c, game::kShowPicture + 8, game::kImageUpload, {entry + 32, 13888 + 64 * s, 0, 0, 128, 128, 0x13});
  CallArgs(c, game::kShowPicture + 16, game::kImageUpload, {entry + 16416, 974 + 4 * s, 0, 0, 16, 16, 0});
  W64(record, 0x80000005DD308000ull | static_cast<u64>(974 + 4 * s) << 37 | (13888 + 64 * s));
  W16(record + 8, 2048);
  W16(record + 10, 2048);
  W32(record + 12, 0);
  W32(record + 16, 0);
  W32(record + 20, 128);
  W32(record + 24, 128);
  W16(record + 28, 640 + 2304 * column);
  W16(record + 30, 2432 * row - 1216);
  W32(record + 32, 0);
  W32(record + 36, 128);
  W32(record + 40, 1000256);
  W8(record + 44, 0);
  CallArgs(c, game::kShowPicture + 24, game::kSpriteCell, {4, record});
  const u32 cell = Lo(c, kV0);
  W32(base16 + 36 + 4 * slot, cell);
  if (cell != 0) {
    W32(cell + kAfterDraw, game::kAlpha48);
    W32(cell + kStep, game::kAlpha44);
  }
  Set(c, kV0, cell);
}

// ---- the picture picker: step ----

namespace {

constexpr u32 kOneTwentyEightF = 0x43000000;

// The step's call sites, one per routine, in the order of its callees.
constexpr u32 kPickSitePoll = 0x0023BF70, kPickSiteFlush = 0x0023BF78, kPickSiteShow = 0x0023BF80;
constexpr u32 kPickSiteGs = 0x0023BF88, kPickSiteFrame = 0x0023BF90, kPickSiteArrow = 0x0023BF98;
constexpr u32 kPickSitePulse = 0x0023BFA0, kPickSiteSetText = 0x0023BFA8, kPickSiteEntry = 0x0023BFB0;
constexpr u32 kPickSiteGroup = 0x0023BFB8, kPickSiteRestart = 0x0023BFC0, kPickSiteSound = 0x0023BFC8;

u32 PickSlot(u32 cell, u32 i) { return cell + kPickSlots + 4 * i; }

void PickSound(Context& c, u32 number) { PlaySound(c, kPickSiteSound, number); }

void TexFlush(Context& c) { CallArgs(c, kPickSiteGs, game::kGsRegister, {63, 0xFFFFFFFFu}); }

// Restarts the opener's item cell as the screen is left.
void PickRestart(Context& c, u32 cell) {
  const u32 t1 = RS32(R32(cell + kPickCount)) < 1 ? 0xFFFFFFFFu : 5u;
  CallArgs(c, kPickSiteRestart, game::kItemSlots, {R32(cell + kPickItem), 6, 0, 3, 0xFFFFFFFFu, t1});
}

// A scroll of one row: down (the new row at the top) or up (the new row at the bottom).
void StartScroll(Context& c, u32 entry, u32 cell, bool up) {
  const u32 scroll = R32(cell + kPickScroll);
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, entry);
    if (up) {
      W32(PickSlot(cell, i + 8), R32(PickSlot(cell, i)));
      W32(PickSlot(cell, i), R32(PickSlot(cell, i + 4)));
      CallArgs(c, kPickSiteShow, game::kShowPicture, {cell + 16, i + 4, scroll + 4 + i, 3});
    } else {
      W32(PickSlot(cell, i + 8), R32(PickSlot(cell, i + 4)));
      W32(PickSlot(cell, i + 4), R32(PickSlot(cell, i)));
      CallArgs(c, kPickSiteShow, game::kShowPicture, {cell + 16, i, scroll + i, 0});
    }
  }
  TexFlush(c);
  W32(cell + kPickScrollLeft, 152);
  W8(cell + kPickState, 6);
  W32(cell + kPickFade, 0);
  W8(cell + kPickScrollDir, up ? 1 : 0);
  W8(cell + kPickPulseWhich, up ? 1 : 0);
}

}  // namespace

// The picture picker's step routine (a0 = the screen): load and build, fade in, browse and
// scroll, confirm into the yes/no prompt, cancel and fade out.
void F_0023BF68(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 32);
  const u32 layout = frame.Sp(), list = frame.Sp() + 16;
  W64(layout, R64(kStoreTemplate));
  W64(layout + 8, R64(kStoreTemplate + 8));
  switch (RS8(cell + kPickState)) {
    case 0: {
      if (RS16(cell + kPickPhase) == 0) {
        CallFrom(c, kPickSitePoll, game::kPoll);
        if (R32(game::kReadDone) == 0) return;
        W16(cell + kPickPhase, 1);
      }
      if (RS8(R32(cell + kPickOpener) + 185) != 7) return;
      if (RS16(cell + kPickPhase) == 1) {
        CallArgs(c, kPickSiteFlush, game::kFlushCache, {0});
        for (u32 i = 0; i < 8; ++i) {
          lifted::LoopHead(c, game::kPickStep);
          CallArgs(c, kPickSiteShow, game::kShowPicture, {cell + 16, i, i, i / 4 + 1});
        }
        TexFlush(c);
        CallArgs(c, kPickSiteFrame, game::kPopUp, {40, 76, 128, 128, 1});
        W32(cell + kPickCursorCell, Lo(c, kV0));
        CallArgs(c, kPickSiteArrow, game::kMakeCursor, {37, 312, 368});
        W32(cell + kPickDown, Lo(c, kV0));
        W16(cell + kPickPhase, R16(cell + kPickPhase) + 1);
        return;
      }
      const i32 raised = RS32(cell + kPickFade) + 16;
      const i32 fade = raised > 128 ? 128 : raised;
      W32(cell + kPickFade, static_cast<u32>(fade));
      for (u32 i = 0; i < 8; ++i) {
        lifted::LoopHead(c, game::kPickStep);
        const u32 picture = R32(PickSlot(cell, i));
        if (picture != 0) W32(picture + kPictureAlpha, static_cast<u32>(fade));
      }
      if (RS8(R32(cell + kPickItem) + 49) == 1 && fade == 128) {
        CallArgs(c, kPickSiteSetText, game::kLabelText,
                 {R32(cell + kPickText), static_cast<u32>(RS16(cell + kPickRow)), 1});
        W8(cell + kPickState, 1);
        W16(cell + kPickPhase, 0);
      }
      return;
    }
    case 1:
      break;
    case 6: {
      const i32 raised = RS32(cell + kPickFade) + 32;
      const i32 fade = raised > 128 ? 128 : raised;
      W32(cell + kPickFade, static_cast<u32>(fade));
      i32 left = RS32(cell + kPickScrollLeft), step;
      if (left - 19 > 0) {
        step = 19;
        left -= 19;
      } else {
        step = left;
        left = 0;
      }
      W32(cell + kPickScrollLeft, static_cast<u32>(left));
      const i32 move = (R8(cell + kPickScrollDir) == 1 ? -16 : 16) * step;
      const u32 shown_from = R8(cell + kPickScrollDir) == 1 ? 4 : 0;
      for (u32 i = 0; i < 12; ++i) {
        lifted::LoopHead(c, game::kPickStep);
        const u32 picture = R32(PickSlot(cell, i));
        if (picture == 0) continue;
        W16(picture + kPictureY, static_cast<u32>(RS16(picture + kPictureY) + move));
        if (i >= 8) {
          W32(picture + kPictureAlpha, static_cast<u32>(128 - fade));
        } else if (i >= shown_from && i < shown_from + 4) {
          W32(picture + kPictureAlpha, static_cast<u32>(fade));
        }
      }
      if (fade == 128 && left == 0) {
        for (u32 i = 8; i < 12; ++i) {
          lifted::LoopHead(c, game::kPickStep);
          const u32 picture = R32(PickSlot(cell, i));
          if (picture != 0) W8(picture + kRelease, 1);
          W32(PickSlot(cell, i), 0);
        }
        W8(cell + kPickState, 1);
      }
      return;
    }
    case 2: {
      i32 fade = RS32(cell + kPickFade) - 10;
      if (fade <= 0) fade = 0;
      W32(cell + kPickFade, static_cast<u32>(fade));
      for (u32 i = 0; i < 8; ++i) {
        lifted::LoopHead(c, game::kPickStep);
        const u32 picture = R32(PickSlot(cell, i));
        if (picture != 0) W32(picture + kPictureAlpha, static_cast<u32>(fade));
      }
      if (fade == 0) {
        for (u32 i = 0; i < 8; ++i) {
          lifted::LoopHead(c, game::kPickStep);
          const u32 picture = R32(PickSlot(cell, i));
          if (picture != 0) W8(picture + kRelease, 1);
          W32(PickSlot(cell, i), 0);
        }
        W8(cell + kPickState, 3);
        W8(cell + kPickFinished, 1);
        const u32 prompt = R32(cell + kPickPrompt);
        if (prompt != 0) {
          W8(prompt + kRelease, 1);
          W32(cell + kPickPrompt, 0);
        }
      }
      return;
    }
    default:
      return;
  }
  // Browsing.
  const i32 old = RS32(cell + kPickCursor);
  const u32 device = R32(game::kAuxWord);
  const i32 steps = RS16(device + 76);
  if (steps != 0) {
    i32 cursor = old - steps;
    W32(cell + kPickCursor, static_cast<u32>(cursor));
    const i32 scroll = RS32(cell + kPickScroll);
    if (cursor < 0 && scroll > 3) {
      W32(cell + kPickScroll, static_cast<u32>(scroll - 4));
      cursor += 4;
      W32(cell + kPickCursor, static_cast<u32>(cursor));
      StartScroll(c, game::kPickStep, cell, false);
    } else if (cursor > 7 && cursor + scroll + 4 <= 40) {
      W32(cell + kPickScroll, static_cast<u32>(scroll + 4));
      cursor -= 4;
      W32(cell + kPickCursor, static_cast<u32>(cursor));
      StartScroll(c, game::kPickStep, cell, true);
    }
    if (cursor < 0) {
      W32(cell + kPickCursor, 0);
    } else if (cursor > 7) {
      W32(cell + kPickCursor, 7);
    } else {
      PickSound(c, 1001);
    }
  } else if (Fires(R8(game::kRight))) {
    if ((old + 1) % 4 != 0) {
      W32(cell + kPickCursor, static_cast<u32>(old + 1));
      PickSound(c, 1001);
    }
  } else if (Fires(R8(game::kLeft))) {
    if (old % 4 != 0) {
      W32(cell + kPickCursor, static_cast<u32>(old - 1));
      PickSound(c, 1001);
    }
  } else if (Fires(R8(game::kUp + kPadUp))) {
    if (old >= 4 && old <= 7) {
      W32(cell + kPickCursor, static_cast<u32>(old - 4));
      PickSound(c, 1001);
    } else if (RS32(cell + kPickScroll) > 3) {
      PickSound(c, 1001);
      W32(cell + kPickScroll, R32(cell + kPickScroll) - 4);
      StartScroll(c, game::kPickStep, cell, false);
    }
  } else if (Fires(R8(game::kUp + kPadDown))) {
    if (old >= 0 && old <= 3) {
      W32(cell + kPickCursor, static_cast<u32>(old + 4));
      PickSound(c, 1001);
    } else if (old + RS32(cell + kPickScroll) + 4 <= 39) {
      PickSound(c, 1001);
      W32(cell + kPickScroll, R32(cell + kPickScroll) + 4);
      StartScroll(c, game::kPickStep, cell, true);
    }
  } else if (R8(game::kPadCross) == 1 || R8(device + 80) == 1) {
    PickSound(c, 1017);
    CallArgs(c, kPickSiteEntry, game::kTextEntry, {R32(cell + kPickText), 15, 2});
    W32(list, 0xFFFFFFFFu);
    W32(list + 4, Lo(c, kV0));
    W32(layout + 12, FloatSub(R32(layout + 12), kSixteen));
    CallArgs(c, kPickSiteGroup, game::kGroupMake, {layout, 1, list, 0});
    W32(cell + kPickPrompt, Lo(c, kV0));
    W8(cell + kPickChoice, 0);
    W8(cell + kPickState, 0);
    W32(cell + kStep, game::kPickPromptStep);
    W16(cell + kPickPhase, R16(cell + kPickPhase) + 1);
    return;
  } else if (R8(game::kPadCircle) == 1 || R8(device + 81) == 1) {
    PickSound(c, 1003);
    W8(cell + kPickState, 2);
    const u32 cursor_cell = R32(cell + kPickCursorCell);
    if (cursor_cell != 0) W8(cursor_cell + 58, 1);
    for (const u32 word : {kPickUp, kPickDown}) {
      const u32 arrow = R32(cell + word);
      if (arrow != 0) W8(arrow + 32, 1);
    }
    PickRestart(c, cell);
  }
  // The end of every browsing frame: cursor frame, arrows, pulse.
  const i32 cursor = RS32(cell + kPickCursor);
  const u32 cursor_cell = R32(cell + kPickCursorCell);
  if (cursor != old && cursor_cell != 0) {
    W32(cursor_cell + 32, static_cast<u32>(40 + 144 * (cursor % 4)));
    W32(cursor_cell + 36, static_cast<u32>(76 + 152 * (cursor / 4)));
  }
  const i32 scroll = RS32(cell + kPickScroll);
  bool made_up = false;
  if (scroll > 0 && R32(cell + kPickUp) == 0) {
    CallArgs(c, kPickSiteArrow, game::kMakeCursor, {36, 312, 48});
    W32(cell + kPickUp, Lo(c, kV0));
    made_up = true;
  } else if (scroll <= 0 && R32(cell + kPickUp) != 0) {
    W8(R32(cell + kPickUp) + 32, 1);
    W32(cell + kPickUp, 0);
  }
  if (scroll + 8 < 40 && R32(cell + kPickDown) == 0) {
    if (!made_up) {
      CallArgs(c, kPickSiteArrow, game::kMakeCursor, {37, 312, 368});
      W32(cell + kPickDown, Lo(c, kV0));
    }
  } else if (scroll + 8 >= 40 && R32(cell + kPickDown) != 0) {
    W8(R32(cell + kPickDown) + 32, 1);
    W32(cell + kPickDown, 0);
  }
  const u32 pulse_step = R32(cell + kPickPulseStep);
  if (R8(cell + kPickPulseDir) == 1) {
    const u32 r = FloatSub(R32(cell + kPickPulse), pulse_step);
    if (FloatValue(r) > 28.0f) {
      W32(cell + kPickPulse, r);
    } else {
      W32(cell + kPickPulse, kTwentyEightF);
      W8(cell + kPickPulseDir, 0);
    }
  } else if (R8(cell + kPickPulseDir) == 0) {
    const u32 r = FloatAdd(R32(cell + kPickPulse), pulse_step);
    if (FloatValue(r) < 128.0f) {
      W32(cell + kPickPulse, r);
    } else {
      W32(cell + kPickPulse, kOneTwentyEightF);
      W8(cell + kPickPulseDir, 1);
    }
  }
  if (FloatValue(R32(cell + kPickPulse)) == 28.0f) W8(cell + kPickPulseWhich, 2);
  for (const auto& [word, which] : {std::pair{kPickUp, 0u}, std::pair{kPickDown, 1u}}) {
    const u32 arrow = R32(cell + word);
    if (arrow == 0) continue;
    const u32 sel = R8(cell + kPickPulseWhich);
    PutArgs(c, {arrow});
    CallFloats(c, kPickSitePulse, game::kSetLevel, {sel == 2 || sel == which ? R32(cell + kPickPulse) : kTwentyEightF});
  }
}

// ---- the picture picker: yes/no prompt step ----

namespace {

constexpr u32 kAskSiteSound = 0x0023CB10, kAskSiteSettle = 0x0023CB18, kAskSitePalette = 0x0023CB20;
constexpr u32 kAskSiteFlush = 0x0023CB28, kAskSiteRestart = 0x0023CB30;

}  // namespace

// The picture picker's yes/no prompt step (a0 = the screen): waits for the prompt, takes the
// choice, copies the chosen picture into the submenu's picture record on yes, and hands the
// screen back.
void F_0023CB08(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 prompt = R32(cell + kPickPrompt), cursor_cell = R32(cell + kPickCursorCell);
  const auto sound = [&](u32 number) { PlaySound(c, kAskSiteSound, number); };
  switch (RS8(cell + kPickState)) {
    case 0:
      if (prompt == 0 || RS8(prompt + kGroupState) != 0) W8(cell + kPickState, 1);
      return;
    case 2:
      if (prompt == 0 || RS8(prompt + kGroupState) == 3) {
        if (prompt != 0) {
          W8(prompt + kRelease, 1);
          W32(cell + kPickPrompt, 0);
        }
        W8(cell + kPickState, 1);
        W32(cell + kStep, game::kPickStep);
      }
      return;
    case 1:
      break;
    default:
      return;
  }
  Frame frame(c, 16);
  const u32 device = R32(game::kAuxWord);
  const u32 choice = R8(cell + kPickChoice);
  if (Fires(R8(game::kRight)) || Fires(R8(game::kLeft)) || RS16(device + 76) != 0) {
    W8(cell + kPickChoice, 1 - choice);
    sound(1001);
    if (prompt != 0) W8(prompt + kGroupLit, R8(cell + kPickChoice));
    return;
  }
  const bool confirm = R8(game::kPadCross) == 1 || R8(device + 80) == 1;
  const bool cancel = R8(game::kPadCircle) == 1 || R8(device + 81) == 1;
  if (confirm && static_cast<i8>(choice) == 0) {
    sound(1002);
    CallArgs(c, kAskSiteSettle, game::kBackUp, {R32(cell + kPickCount), R32(cell + kPickPosition)});
    const u32 n = R32(cell + kPickScroll) + R32(cell + kPickCursor);
    const u32 entry = R32(cell + kPickFile) + n * kPictureRecordBytes;
    u32 from = entry + 32, to = R32(game::kGridWord) + 32;
    for (; from != entry + kPictureRecordBytes; from += 32, to += 32) {
      lifted::LoopHead(c, game::kPickPromptStep);
      for (u32 i = 0; i < 32; i += 8) W64(to + i, R64(from + i));
    }
    CallArgs(c, kAskSitePalette, game::kAlphaFix, {R32(game::kGridWord) + 0x4020});
    CallArgs(c, kAskSiteFlush, game::kFlushCache, {0});
    if (prompt != 0) W8(prompt + kGroupClose, 1);
    if (cursor_cell != 0) W8(cursor_cell + 58, 1);
    for (const u32 word : {kPickUp, kPickDown}) {
      const u32 arrow = R32(cell + word);
      if (arrow != 0) W8(arrow + 32, 1);
    }
    const u32 t1 = RS32(R32(cell + kPickCount)) <= 0 ? 0xFFFFFFFFu : 5u;
    CallArgs(c, kAskSiteRestart, game::kItemSlots, {R32(cell + kPickItem), 6, 0, 3, 0xFFFFFFFFu, t1});
    W8(cell + kPickState, 2);
    W32(cell + kStep, game::kPickStep);
  } else if ((confirm && static_cast<i8>(choice) == 1) || cancel) {
    sound(1003);
    if (prompt != 0) W8(prompt + kGroupClose, 1);
    W8(cell + kPickState, 2);
    W16(cell + kPickPhase, R16(cell + kPickPhase) - 1);
  } else if (prompt != 0) {
    W8(prompt + kGroupLit, choice);
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0023BC40, F_0023BC40, nullptr, 384},
    {0x0023BDC0, F_0023BDC0, nullptr, 424},
    {0x0023BF68, F_0023BF68, nullptr, 2976},
    {0x0023CB08, F_0023CB08, nullptr, 944},
    {0x0023CEB8, F_0023CEB8, nullptr, 312},
    {0x0023CFF0, F_0023CFF0, nullptr, 1064},
    {0x0023D418, F_0023D418, nullptr, 640},
    {0x0023D698, F_0023D698, nullptr, 8},
    {0x0023D6A0, F_0023D6A0, nullptr, 496},
    {0x0023D890, F_0023D890, nullptr, 360},
    {0x0023D9F8, F_0023D9F8, nullptr, 384},
    {0x0023DB78, F_0023DB78, nullptr, 184},
    {0x0023DC30, F_0023DC30, nullptr, 112},
    {0x0023DCA0, F_0023DCA0, nullptr, 576},
    {0x0023DEE0, F_0023DEE0, nullptr, 80},
    {0x0023DF30, F_0023DF30, nullptr, 424},
    {0x0023E0D8, F_0023E0D8, nullptr, 648},
    {0x0023E360, F_0023E360, nullptr, 152},
    {0x0023E3F8, F_0023E3F8, nullptr, 1008},
    {0x0023E7E8, F_0023E7E8, nullptr, 392},
    {0x0023E970, F_0023E970, nullptr, 80},
    {0x0023E9C0, F_0023E9C0, nullptr, 2280},
    {0x0023F2A8, F_0023F2A8, nullptr, 280},
    {0x0023F3C0, F_0023F3C0, nullptr, 816},
    {0x0023F6F0, F_0023F6F0, nullptr, 128},
    {0x0023F770, F_0023F770, nullptr, 376},
    {0x0023F8E8, F_0023F8E8, nullptr, 704},
    {0x0023FBA8, F_0023FBA8, nullptr, 80},
    {0x0023FBF8, F_0023FBF8, nullptr, 720},
    {0x0023FEC8, F_0023FEC8, nullptr, 184},
    {0x0023FF80, F_0023FF80, nullptr, 488},
    {0x00240168, F_00240168, nullptr, 256},
};
// clang-format on
