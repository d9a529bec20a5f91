// The picture editor's grid tool screens (guest 0x238658-0x23bc3f): the line tool's handler
// (0x238658); the shape tool's set-up and fill choice (0x2388e8, 0x238a88), its rectangle and
// ellipse drawers (0x238e58, 0x238fc8) and its shape handler (0x239540); the flood-fill screen's
// set-up, fill step and handler (0x2397d8, 0x2398d8, 0x239a90); the region copy screen's set-up,
// copy, paste and handler (0x239c88, 0x239df0, 0x239ec8, 0x239fc0); the flip tool's set-up, corner
// picking, flip and flip handler (0x23a338, 0x23a540, 0x23a940, 0x23aba8); the value picker's
// set-up and handler (0x23af50, 0x23b038); the scroll screen's set-up, opening routine, wrap-around
// scroll and main routine (0x23b198, 0x23b330, 0x23b370, 0x23b858).
//
// How these functions are written:
//  - Every routine is plain; the shape tool's fill choice keeps a 48-byte frame (the 32 bytes of
//    option placements at sp+0 and ra's 16). The set-ups that make an overlay pass its ninth
//    argument at sp+0.
//  - Every loop (the drawers' rows and points, the fill's scans, the copy, paste, flip and scroll
//    loops, the 32-byte block copies, the passes over the markers and labels, the fill step
//    repeated by the flood-fill handler) charges one unit a pass at its routine's entry.
//  - The flip handler's outline and the flip's freeing of its buffer are their last acts, made as
//    jumps.
//  - Cases not known stop the run (lifted::UnknownCase, routine and value): the shape tool's
//    fill choice when an option label could not be made (0) or when it takes or leaves without a
//    panel (0); the shape handler in its active state without an overlay cell (0); the flood fill
//    with a selected-value word whose low byte is the value under the cursor but which differs from
//    it (the word), and a seed stack that grows past its 0x8000 bytes (the stack pointer); the
//    region copy's copy and paste at a corner or cursor outside 0..127 (the coordinate); the flip
//    tool's corner picking without an overlay cell (0).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Guest words of the submenu work area, pad counters and other game data.
constexpr u32 kFlipPulseStep = 0x0044008C, kScrollPulseStep = 0x00440090;
// The two bases lie 64 bytes apart, since each shape has two 32-byte label entries: the fill
// choice passes the base for the outline option and the base + 32 for the filled one.
constexpr u32 kRectLabels = 0x00426268, kEllipseLabels = 0x004262A8;
// Size of a whole grid block as the snapshots copy it: 32 bytes ahead of the points, 128 x 128
// points of one byte (0x4000), and 0x400 bytes after them. A snapshot of the points alone would
// not do, because the flip and scroll handlers point the grid word at these copies.
constexpr u32 kBlockBytes = 0x4420;
// All ones, that is -1. It stands both for an unset corner and for an argument left out of a call.
constexpr u32 kNone = 0xFFFFFFFFu;

// GridViewRecord fields.
constexpr u32 kViewX = 16, kViewY = 20, kViewSize = 112, kViewSource = 128, kViewCurX = 132, kViewCurY = 136,
              kViewActive = 154, kViewBlocked = 155;

// Either source counts, and the byte must be exactly 1; other nonzero values are not a press.
bool Confirm() { return R8(game::kPadCross) == 1 || R8(R32(game::kAuxWord) + 80) == 1; }
bool Cancel() { return R8(game::kPadCircle) == 1 || R8(R32(game::kAuxWord) + 81) == 1; }
// Holds back Confirm only. The handlers test Cancel without it, so a tool can be left while its
// view is blocked.
bool Blocked(u32 view) { return RS8(view + kViewBlocked) != 0; }
// A direction that acts on this frame: its first frame, then frame 24 and every sixth after.
u32 CursorX(u32 view) { return R32(R32(view + kViewCurX)); }
// The view holds the address of the coordinate, not the coordinate itself, so each call reads the
// cursor as it stands at that moment.
u32 CursorY(u32 view) { return R32(R32(view + kViewCurY)); }
// 5 when the edit counter word at the address in the cell's +24 is 1 or more, else -1.
u32 Counted(u32 cell) { return RS32(R32(cell + 24)) >= 1 ? 5u : kNone; }
// Tests for exactly 0, where Counted tests for 1 or more. The handlers ask this just before
// kBackUp, to refresh the item panel on the first edit.
bool CounterIsZero(u32 cell) { return R32(R32(cell + 24)) == 0; }

// The overlay of a grid view: pool 5, the work area's bit buffer, 128 x 128 points at the view's
// position, the size words from its size record, the ninth argument at sp+0.
u32 MakeOverlay(Context& c, u32 site, u32 sp, u32 view) {
  // The first eight arguments travel in registers and the ninth on the stack, so the caller must
  // hold a frame whose sp+0 is free and pass that frame's sp. The result may be 0, which is handed
  // on unchecked for the caller to store.
  const u32 q = R32(view + kViewSize);
  const u32 x = IntFromFloat(R32(view + kViewX)), y = IntFromFloat(R32(view + kViewY));
  W32(sp + 0, R32(q + 40) * R32(q + 44));
  CallArgs(c, site, game::kMakeBitmap,
           {5, R32(game::kBitBufferWord), R32(view + kViewSource), x, y, 128, 128, R32(q + 44) * R32(q + 36)});
  return Lo(c, kV0);
}

// The group is fixed for each tool: 6 line, 7 flood fill, 8 and 9 rectangle and ellipse, 10 region
// copy, 11 value picker, 12 flip, 13 scroll. The index picks the prompt for the step the tool is
// in.
void ShowText(Context& c, u32 site, u32 message, u32 group, u32 index) {
  CallArgs(c, site, game::kLabelText, {message, group, index});
}

}  // namespace

// ---- the line tool ----

namespace {

// The anchor flag is 0 while the tool waits for the line's start and 1 once the start is stored;
// the anchor words mean something only while it is 1.
constexpr u32 kLineAnchorFlag = 34, kLineView = 52, kLineOverlay = 56, kLineValue = 60, kLineAnchorX = 64,
              kLineAnchorY = 68;

}  // namespace

// The line tool's per-frame routine: a0 = the screen cell.
void F_00238658(lifted::Context& c) {
  // The cell address is taken out of a0 before any call, because calls load their own arguments
  // into the same registers.
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  // State 0 waits until the item panel's byte +49 is 1, then shows the first prompt and moves to
  // state 1, where the tool takes input. Any other state does nothing.
  const i32 state = RS8(cell + 36);
  if (state == 0) {
    if (RS8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      ShowText(c, game::kLineTool + 8, R32(cell + 20), 6, 1);
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + kLineView);
  W8(view + kViewActive, 1);
  // The overlay is wiped and redrawn on each active frame before input is read. The preview
  // therefore follows the cursor, and on the frame of a confirm the bitmap already holds the line
  // that is to be painted.
  CallArgs(c, game::kLineTool + 16, game::kClearBits, {R32(cell + kLineOverlay) + 16});
  if (RS16(cell + kLineAnchorFlag) == 1) {
    CallArgs(c, game::kLineTool + 24, game::kPlotter,
             {0, R32(cell + kLineOverlay) + 16, R32(cell + kLineAnchorX), R32(cell + kLineAnchorY), CursorX(view),
              CursorY(view), kNone});
  }
  // Goes back to waiting for a start point. The old preview is not wiped here; the clear at the
  // top of the next active frame does that.
  const auto drop = [&](u32 site) {
    W16(cell + kLineAnchorFlag, 0);
    W32(cell + kLineAnchorY, kNone);
    W32(cell + kLineAnchorX, kNone);
    ShowText(c, site, R32(cell + 20), 6, 1);
  };
  // Cancel is tested first, so it wins when both buttons arrive on one frame.
  if (Cancel()) {
    PlaySound(c, game::kLineTool + 32, 1003);
    // Cancel works in two steps: with a start point set it only gives up that point, and without
    // one it leaves the tool.
    if (RS16(cell + kLineAnchorFlag) != 0) {
      drop(game::kLineTool + 40);
      return;
    }
    CallArgs(c, game::kLineTool + 48, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
    W8(view + kViewActive, 0);
    const u32 overlay = R32(cell + kLineOverlay);
    // The overlay is handed back by setting its byte +2 and then forgetting the address, so that
    // nothing in this cell draws into it afterwards.
    if (overlay != 0) {
      W8(overlay + 2, 1);
      W32(cell + kLineOverlay, 0);
    }
    // Byte +37 is set on the way out of each tool in these screens, and the set-ups clear it.
    W8(cell + 37, 1);
    return;
  }
  if (!Confirm() || Blocked(view)) return;
  PlaySound(c, game::kLineTool + 56, 1006);
  // The first confirm stores the start point and the second one commits the line.
  if (RS16(cell + kLineAnchorFlag) == 0) {
    W32(cell + kLineAnchorX, CursorX(view));
    W16(cell + kLineAnchorFlag, 1);
    W32(cell + kLineAnchorY, CursorY(view));
    ShowText(c, game::kLineTool + 64, R32(cell + 20), 6, 2);
    return;
  }
  // The last argument is a plain 5 because the counter is still 0 here and Counted would give -1,
  // although an edit is about to be recorded.
  if (CounterIsZero(cell)) CallArgs(c, game::kLineTool + 72, game::kItemSlots, {R32(cell + 16), 6, 1, 3, 4, 5});
  // The back-up must come before the painting, since it works on the grid as it stands at the
  // call. Swapped round, it would record the line as part of the old picture.
  CallArgs(c, game::kLineTool + 80, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
  // This passes the word stored at overlay + 16, where kClearBits and kPlotter take the address
  // overlay + 16 itself. The value is read through its address, so it is the one selected at this
  // moment.
  CallArgs(c, game::kLineTool + 88, game::kPaintBits,
           {R32(R32(cell + kLineOverlay) + 16), R32(R32(cell + kLineValue))});
  drop(game::kLineTool + 96);
}

// ---- the shape tool ----

namespace {

// The step is 0 during the fill choice, 1 while the first corner is awaited and 2 while the second
// is. The drawers get the cell + 16, so ReadShape's offsets are 16 lower than these: the view at
// 52 is its 36, the fill flag at 88 its 72.
constexpr u32 kShapeVariant = 32, kShapeStep = 34, kShapeView = 52, kShapeOverlay = 56, kShapeKind = 60,
              kShapeLabel0 = 64, kShapeLabel1 = 68, kShapePanel = 72, kShapeValue = 76, kShapeAnchorX = 80,
              kShapeAnchorY = 84, kShapeFill = 88;

}  // namespace

// The shape tool's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of the edit
// counter and pending words, t0 the GridViewRecord, t1 the address of the selected-value word,
// t2 the kind widget, t3 the variant flag. v0 = the screen cell, or 0 when pool 0 is full.
void F_002388E8(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  const u32 view = Lo(c, kT0), value = Lo(c, kT1), kind = Lo(c, kT2), flag = Lo(c, kT3);
  Frame frame(c, 16);
  CallArgs(c, game::kShapeSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  // Nothing has been allocated yet at this point, so there is nothing to give back.
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, item);
  W8(cell + 0, 0);
  W32(cell + 20, message);
  // The word at +4 names the routine that serves the cell. The shape tool alternates between
  // kShapeChoice and kShapeDraw by rewriting it, and resets the state byte to 0 each time so the
  // next routine does its own waiting.
  W32(cell + 4, game::kShapeChoice);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  // 9 is the ellipse and 8 the rectangle. The same number serves as the text group, so a change
  // here also changes which prompts appear.
  W16(cell + kShapeVariant, flag != 0 ? 9 : 8);
  W8(cell + 38, 0);
  W8(cell + 39, 1);
  W8(cell + 40, 1);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W32(cell + kShapeView, view);
  W32(cell + kShapeValue, value);
  W32(cell + kShapeKind, kind);
  W16(cell + kShapeStep, 0);
  W32(cell + kShapeLabel1, 0);
  W32(cell + kShapeLabel0, 0);
  const u32 overlay = MakeOverlay(c, game::kShapeSetUp + 16, frame.Sp(), view);
  W32(cell + kShapeAnchorX, kNone);
  W32(cell + kShapeAnchorY, kNone);
  W8(cell + kShapeFill, 0);
  W32(cell + kShapePanel, 0);
  W32(cell + kShapeOverlay, overlay);
  CallArgs(c, game::kShapeSetUp + 24, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
  Set(c, kV0, cell);
}

// The shape tool's fill choice: a0 = the screen cell.
void F_00238A88(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 48);
  const u32 sp = frame.Sp();
  // Two 16-byte option placements are copied to the stack, because the labels are made from their
  // addresses: sp for the first option and sp + 16 for the second.
  for (u32 k = 0; k < 32; k += 8) W64(sp + k, R64(game::kPlacements + k));
  const i32 state = RS8(cell + 36);
  const u32 message = R32(cell + 20);
  const u32 variant = static_cast<u32>(RS16(cell + kShapeVariant));
  // State 0 opens the choice over several frames: make the labels, wait until they have appeared,
  // open the panel, wait until it is open, then go to state 1. Each test returns until its stage
  // is done, so the order of the tests is the order of opening.
  if (state == 0) {
    if (RS8(R32(cell + kShapeKind) + 43) == 6) return;
    // The labels are made once and outlive a taken choice. On the way back from drawing this test
    // fails, and only the panel has to be opened again.
    if (R32(cell + kShapeLabel0) == 0) {
      const u32 labels = variant == 8 ? kRectLabels : kEllipseLabels;
      const u32 fill = static_cast<u32>(RS8(cell + kShapeFill));
      // The last argument marks the selected option, and the two calls are complementary: with
      // fill 0 the first label gets 1 and the second 0, with fill 1 the first gets 0 and the
      // second 1.
      CallArgs(c, game::kShapeChoice + 8, game::kLabel, {0, sp, 1, 8, 5, labels, 0, fill == 0 ? 1u : 0u});
      W32(cell + kShapeLabel0, Lo(c, kV0));
      CallArgs(c, game::kShapeChoice + 16, game::kLabel,
               {0, sp + 16, 1, 8, 5, labels + 32, 0, static_cast<u32>(RS8(cell + kShapeFill))});
      W32(cell + kShapeLabel1, Lo(c, kV0));
      if (R32(cell + kShapeLabel0) == 0 || R32(cell + kShapeLabel1) == 0) lifted::UnknownCase(game::kShapeChoice, 0);
      CallArgs(c, game::kShapeChoice + 24, game::kLabelAppear, {R32(cell + kShapeLabel0)});
      CallArgs(c, game::kShapeChoice + 32, game::kLabelAppear, {R32(cell + kShapeLabel1)});
      return;
    }
    // The label's byte +26 turning 1 lets the opening go on; only the first label is watched.
    if (R8(R32(cell + kShapeLabel0) + 26) != 1) return;
    if (R32(cell + kShapePanel) == 0) {
      CallArgs(c, game::kShapeChoice + 40, game::kPopUp, {16, 56, 312, 152, 0});
      W32(cell + kShapePanel, Lo(c, kV0));
      ShowText(c, game::kShapeChoice + 48, message, variant, RS8(cell + kShapeFill) == 0 ? 1u : 2u);
      return;
    }
    if (R8(R32(cell + kShapePanel) + 59) == 1) W8(cell + 36, 1);
    // Runs on each frame spent waiting for the panel, so the tool enters the choice with step 0
    // even when it returns from drawing with step 1.
    W16(cell + kShapeStep, 0);
    return;
  }
  if (state != 1) return;
  // The fill flag as it was on entry, kept so that the end of the routine can tell whether the
  // option changed and a new prompt is due.
  const i32 entry = RS8(cell + kShapeFill);
  const u32 aux = R32(game::kAuxWord);
  // There are just two options, so up and down both mean "the other one". A toggle beats both
  // buttons: a confirm or cancel on the same frame is not looked at.
  const bool toggle = HoldRepeatsAt(game::kUp) || HoldRepeatsAt(game::kDown) || RS16(aux + 76) != 0;
  if (!toggle) {
    const bool take = R8(game::kPadCross) == 1 || R8(aux + 80) == 1;
    const bool leave = !take && (R8(game::kPadCircle) == 1 || R8(aux + 81) == 1);
    if (take || leave) {
      const u32 panel = R32(cell + kShapePanel);
      if (panel == 0) lifted::UnknownCase(game::kShapeChoice, 0);
      if (take) {
        PlaySound(c, game::kShapeChoice + 72, 1002);
        W8(cell + 36, 0);
        W16(cell + kShapeStep, 1);
        // Counted decides the last slot here, as no edit is being made yet.
        CallArgs(c, game::kShapeChoice + 80, game::kItemSlots, {R32(cell + 16), 6, 1, 3, 4, Counted(cell)});
        W32(cell + 4, game::kShapeDraw);
      } else {
        PlaySound(c, game::kShapeChoice + 88, 1003);
        CallArgs(c, game::kShapeChoice + 96, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
        // Only leaving closes the labels. Taking an option keeps them, because cancelling out of
        // the drawing step comes back to this choice.
        W8(R32(cell + kShapeLabel0) + 24, 1);
        W8(R32(cell + kShapeLabel1) + 24, 1);
        const u32 overlay = R32(cell + kShapeOverlay);
        if (overlay != 0) {
          W8(overlay + 2, 1);
          W32(cell + kShapeOverlay, 0);
        }
      }
      // The panel is closed on both ways out, and the zero stored below is what makes state 0 open
      // a fresh one next time.
      W8(R32(cell + kShapePanel) + 58, 1);
      if (!take) W8(cell + 37, 1);
      W32(cell + kShapePanel, 0);
      return;
    }
  } else {
    // Flips the flag between 0 and 1: 1 - 0 is 1 and 1 - 1 is 0. The flag must hold no other
    // value, as it also serves as the option's index in the loop below.
    W8(cell + kShapeFill, static_cast<u32>(1 - entry));
    PlaySound(c, game::kShapeChoice + 56, 1001);
  }
  const i32 selection = RS8(cell + kShapeFill);
  // Byte +25 of each label is rewritten on each frame that stays in the choice, so the highlight
  // agrees with the flag whether or not it changed.
  for (i32 i = 0; i < 2; ++i) {
    lifted::LoopHead(c, game::kShapeChoice);
    W8(R32(cell + kShapeLabel0 + 4 * static_cast<u32>(i)) + 25, i == selection ? 1 : 0);
  }
  // The prompt is set only on a change. Going from outline to filled, entry is 0 and selection 1,
  // so prompt 2 is shown.
  if (selection != entry) ShowText(c, game::kShapeChoice + 64, message, variant, static_cast<u32>(selection + 1));
}

namespace {

// The corner points and selection of a shape, read through the cell's data (the cell + 16).
struct Shape {
  // x0, y0 is the stored first corner and x1, y1 the live cursor; either may be the larger, so the
  // drawers sort out direction themselves.
  i32 x0, y0, x1, y1;
  bool fill;
  u32 bitmap;
};

// Reads everything at once, before the drawer makes any call.
Shape ReadShape(u32 data) {
  const u32 view = R32(data + 36);
  const i32 x1 = static_cast<i32>(CursorX(view)), y1 = static_cast<i32>(CursorY(view));
  return Shape{RS32(data + 64), RS32(data + 68), x1, y1, RS8(data + 72) != 0, R32(data + 40) + 16};
}

// 32-bit wrapping arithmetic.
i32 Sub(i32 a, i32 b) { return static_cast<i32>(static_cast<u32>(a) - static_cast<u32>(b)); }
// Wraps instead of overflowing: the lowest i32 comes back unchanged and still negative.
i32 Abs(i32 a) { return a < 0 ? Sub(0, a) : a; }
// C++ division cuts toward zero, so 9 gives 4 and -9 gives -4; a shift would give -5 for the
// latter.
i32 Half(i32 a) { return a / 2; }

}  // namespace

// The rectangle drawer: a0 = the shape tool cell + 16.
void F_00238E58(lifted::Context& c) {
  const Shape s = ReadShape(Lo(c, kA0));
  Frame frame(c, 16);
  // The loops count distances from the first corner and step toward the cursor. From (10, 5) to
  // (7, 9), dx is 3, dy 4, sx -1 and sy 1, so x runs 10, 9, 8, 7 and y runs 5 to 9. Equal corners
  // give dx = dy = 0 and a single point.
  const i32 dx = Abs(Sub(s.x1, s.x0)), dy = Abs(Sub(s.y1, s.y0));
  const i32 sx = s.x0 < s.x1 ? 1 : -1, sy = s.y0 < s.y1 ? 1 : -1;
  for (i32 j = 0; j <= dy; ++j) {
    lifted::LoopHead(c, game::kRectangle);
    const i32 y = Add32(s.y0, Mul32(j, sy));
    for (i32 i = 0; i <= dx; ++i) {
      lifted::LoopHead(c, game::kRectangle);
      // An outline needs only the first and last row and column. The inner points are still
      // visited, and still charged, when they are not set.
      if (s.fill || i == 0 || i == dx || j == 0 || j == dy) {
        CallArgs(c, game::kRectangle + 8, game::kSetBit,
                 {s.bitmap, static_cast<u32>(Add32(s.x0, Mul32(i, sx))), static_cast<u32>(y)});
      }
      // Leaves before the increment, so the counter cannot overflow even if dx were the largest
      // i32. The same holds for the row loop.
      if (i == dx) break;
    }
    if (j == dy) break;
  }
}

// The ellipse drawer: a0 = the shape tool cell + 16.
void F_00238FC8(lifted::Context& c) {
  // A midpoint ellipse inside the box of the two corners. It starts at the left and right ends of
  // the middle row and walks toward the top and bottom, setting four mirrored points a pass. Boxes
  // at most one row or column step across are drawn as bars instead, because the half axes would
  // be 0.
  const Shape s = ReadShape(Lo(c, kA0));
  Frame frame(c, 16);
  const auto set = [&](u32 site, i32 x, i32 y) {
    CallArgs(c, game::kEllipse + site, game::kSetBit, {s.bitmap, static_cast<u32>(x), static_cast<u32>(y)});
  };
  const i32 dx = Abs(Sub(s.x0, s.x1)), dy = Abs(Sub(s.y0, s.y1));
  const i32 cx = Half(Add32(s.x0, s.x1)), cy = Half(Add32(s.y0, s.y1));
  // A flat box becomes a bar two rows high and dx + 2 points long, filled or not. For x from 10 to
  // 15 with both corners on row 20, dx is 5, cx 12 and xs 12 - 3 = 9, so columns 9 to 15 are set
  // on rows 20 and 21.
  if (dy <= 1) {
    const i32 xs = Sub(cx, Half(Add32(dx, 1)));
    for (i32 i = 0; i <= Add32(dx, 1); ++i) {
      lifted::LoopHead(c, game::kEllipse);
      set(8, Add32(xs, i), cy);
      set(16, Add32(xs, i), Add32(cy, 1));
      if (i == Add32(dx, 1)) break;
    }
    return;
  }
  // The same bar turned upright. A box that is small both ways has already been taken by the flat
  // case.
  if (dx <= 1) {
    const i32 ys = Sub(cy, Half(Add32(dy, 1)));
    for (i32 i = 0; i <= Add32(dy, 1); ++i) {
      lifted::LoopHead(c, game::kEllipse);
      set(24, cx, Add32(ys, i));
      set(32, Add32(cx, 1), Add32(ys, i));
      if (i == Add32(dy, 1)) break;
    }
    return;
  }
  // With both distances at least 2 here, a and b are at least 1. An odd distance has no middle
  // point, so p and q add a second centre row or column. For x from 10 to 15, dx is 5, a 2, cx 12,
  // q 1 and cr 13: the left end is 12 - 2 = 10 and the right end 13 + 2 = 15.
  const i32 a = dx / 2, b = dy / 2;
  const i32 p = (s.y0 ^ s.y1) & 1, q = dx & 1;
  const i32 cr = Add32(cx, q);
  const i32 top = Sub(cy, b), bottom = Add32(Add32(cy, p), b);
  set(40, cx, top);
  set(48, cx, bottom);
  set(56, cr, top);
  set(64, cr, bottom);
  // The main loop stops before x reaches 0 and so leaves the centre columns alone. They are filled
  // here from both ends: top + b is cy and bottom - b is cy + p, so the two runs meet in the
  // middle.
  if (s.fill) {
    for (i32 j = 1; j <= b; ++j) {
      lifted::LoopHead(c, game::kEllipse);
      set(72, cx, Add32(top, j));
      set(80, cx, Sub(bottom, j));
      set(88, cr, Add32(top, j));
      set(96, cr, Sub(bottom, j));
    }
  }
  // With f(x, y) = b*b*x*x + a*a*y*y - a*a*b*b, negative inside the ellipse, d1 is f(x, k+1) +
  // f(x-1, k+1) and d2 is f(x-1, k) + f(x-1, k+1). Their signs tell whether the curve goes on
  // straight, diagonally or inward. Sums of two points keep the arithmetic in whole numbers.
  const i32 big_a = Mul32(a, a), big_b = Mul32(b, b);
  i32 x = a, k = 0;
  i32 d1 = Sub(Add32(Mul32(2, big_a), big_b), Mul32(Mul32(2, a), big_b));
  i32 d2 = Sub(Add32(big_a, Mul32(2, big_b)), Mul32(Mul32(4, a), big_b));
  // Holds b * x throughout, which is why each step that lowers x takes b off it; the updates then
  // need no fresh product of x.
  i32 xb = Mul32(a, b);
  do {
    lifted::LoopHead(c, game::kEllipse);
    // k is the distance from the middle rows and x the distance from the centre columns. Below the
    // middle the offset p is added, above it is not, just as cr and cx differ on the right and
    // left.
    const i32 xr = Add32(cr, x), xl = Sub(cx, x), lo = Add32(Add32(cy, p), k), up = Sub(cy, k);
    set(104, xr, lo);
    set(112, xl, lo);
    set(120, xr, up);
    set(128, xl, up);
    // Fills the columns xr and xl from the curve back to the middle rows: lo - k is cy + p and up
    // + k is cy. When k grows with x unchanged, the same column is run through again, which sets
    // points that are already set.
    if (s.fill && k > 0) {
      for (i32 j = 1; j <= k; ++j) {
        lifted::LoopHead(c, game::kEllipse);
        set(136, xr, Sub(lo, j));
        set(144, xl, Sub(lo, j));
        set(152, xr, Add32(up, j));
        set(160, xl, Add32(up, j));
      }
    }
    // The d1 case moves along the column, the d2 case diagonally, the last case inward. For a = 2,
    // b = 3, d1 starts at 8 + 9 - 36 = -19 and d2 at 4 + 18 - 72 = -50, so k becomes 1, d1 5 and
    // d2 -34. Next d1 is not negative but d2 is, so x becomes 1 and k 2.
    if (d1 < 0) {
      k = Add32(k, 1);
      // This t, 4 * a * a * k, uses the new k, and u below uses the already lowered xb. Changing
      // the coordinate must therefore come before the decision values are brought up to date.
      const i32 t = Mul32(Mul32(4, a), Mul32(a, k));
      d2 = Add32(d2, t);
      d1 = Add32(d1, Add32(Mul32(2, big_a), t));
    } else if (d2 < 0) {
      xb = Sub(xb, b);
      k = Add32(k, 1);
      x = Sub(x, 1);
      const i32 t = Mul32(Mul32(4, a), Mul32(a, k)), u = Mul32(Mul32(4, b), xb);
      d1 = Sub(Add32(Add32(d1, Mul32(2, big_a)), t), u);
      d2 = Sub(Add32(Add32(d2, Mul32(2, big_b)), t), u);
    } else {
      xb = Sub(xb, b);
      x = Sub(x, 1);
      const i32 u = Mul32(Mul32(4, b), xb);
      d1 = Sub(d1, u);
      d2 = Sub(Add32(d2, Mul32(2, big_b)), u);
    }
    // Keeps later points between top and bottom while x is still on its way to 0.
    if (k > b) k = b;
  } while (x > 0);
}

// The shape tool's drawing handler: a0 = the screen cell.
void F_00239540(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 state = RS8(cell + 36);
  const u32 variant = static_cast<u32>(RS16(cell + kShapeVariant));
  // Same wait as in the line tool. The state byte was reset when the fill choice handed over, so
  // the first-corner prompt is shown again on each entry.
  if (state == 0) {
    if (RS8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      ShowText(c, game::kShapeDraw + 8, R32(cell + 20), variant, 3);
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + kShapeView);
  W8(view + kViewActive, 1);
  if (R32(cell + kShapeOverlay) == 0) lifted::UnknownCase(game::kShapeDraw, 0);
  CallArgs(c, game::kShapeDraw + 16, game::kClearBits, {R32(cell + kShapeOverlay) + 16});
  // The preview is drawn before input is read, so a confirm on this frame paints exactly the shape
  // now in the overlay.
  if (RS16(cell + kShapeStep) == 2) {
    if (variant == 8) {
      CallArgs(c, game::kShapeDraw + 24, game::kRectangle, {cell + 16});
    } else {
      CallArgs(c, game::kShapeDraw + 32, game::kEllipse, {cell + 16});
    }
  }
  // Returns to waiting for a first corner without leaving the drawing step, so several shapes can
  // be drawn with one fill choice.
  const auto drop = [&](u32 site) {
    W16(cell + kShapeStep, 1);
    W32(cell + kShapeAnchorY, kNone);
    W32(cell + kShapeAnchorX, kNone);
    ShowText(c, site, R32(cell + 20), variant, 3);
  };
  // Confirm goes before Cancel here, unlike in the line tool. When the view is blocked the confirm
  // is passed over and Cancel is still tested.
  if (Confirm() && !Blocked(view)) {
    PlaySound(c, game::kShapeDraw + 40, 1006);
    if (RS16(cell + kShapeStep) == 1) {
      W32(cell + kShapeAnchorX, CursorX(view));
      W16(cell + kShapeStep, 2);
      W32(cell + kShapeAnchorY, CursorY(view));
      ShowText(c, game::kShapeDraw + 48, R32(cell + 20), variant, 4);
      return;
    }
    // Order matters as in the line tool: the panel is refreshed while the counter still reads 0,
    // then the old grid is backed up, then the bitmap is painted.
    if (CounterIsZero(cell)) CallArgs(c, game::kShapeDraw + 56, game::kItemSlots, {R32(cell + 16), 6, 1, 3, 4, 5});
    CallArgs(c, game::kShapeDraw + 64, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
    CallArgs(c, game::kShapeDraw + 72, game::kPaintBits,
             {R32(R32(cell + kShapeOverlay) + 16), R32(R32(cell + kShapeValue))});
    drop(game::kShapeDraw + 80);
    return;
  }
  if (!Cancel()) return;
  PlaySound(c, game::kShapeDraw + 88, 1003);
  // Without a first corner, cancel goes back one level to the fill choice. Overlay and labels stay
  // alive for it; with state 0 and the panel word 0, the choice only has to reopen its panel.
  if (RS16(cell + kShapeStep) == 1) {
    W8(view + kViewActive, 0);
    W8(cell + 36, 0);
    W32(cell + 4, game::kShapeChoice);
    return;
  }
  drop(game::kShapeDraw + 96);
}

// ---- the flood-fill screen ----

namespace {

// The fill step gets the cell + 16 and reads these as +40 (address of the selected value) and +44
// (the value being replaced).
constexpr u32 kFloodView = 52, kFloodValue = 56, kFloodOld = 60;
// A seed takes two bytes, so there is room for 16384 of them, as many as the grid has points.
constexpr u32 kSeedBytes = 0x8000;

}  // namespace

// The flood-fill screen's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of
// the edit counter and pending words, t0 the GridViewRecord, t1 the address of the selected-value
// word. v0 = the screen cell, or 0 when pool 0 is full.
void F_002397D8(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  const u32 view = Lo(c, kT0), value = Lo(c, kT1);
  Frame frame(c, 16);
  CallArgs(c, game::kFloodSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(cell + 0, 0);
  W32(cell + 4, game::kFlood);
  W32(cell + 16, item);
  W32(cell + 20, message);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  W16(cell + 32, 7);
  // Read back as a halfword this is -1.
  W16(cell + 34, 0xFFFF);
  W8(cell + 36, 0);
  W8(cell + 37, 0);
  W8(cell + 38, 0);
  W8(cell + 39, 1);
  W8(cell + 40, 1);
  W32(cell + kFloodView, view);
  W32(cell + kFloodValue, value);
  W32(cell + kFloodOld, 0);
  CallArgs(c, game::kFloodSetUp + 16, game::kItemSlots, {R32(cell + 16), 6, 1, 3, 4, Counted(cell)});
  Set(c, kV0, cell);
}

// The fill step: a0 = the screen cell + 16, a1 = the seed stack pointer; v0 = the new pointer.
void F_002398D8(lifted::Context& c) {
  // The stack grows upward and a1 points just past the last seed, which is an x byte followed by a
  // y byte. At least one seed must be on it.
  const u32 data = Lo(c, kA0), top = Lo(c, kA1);
  Frame frame(c, 16);
  const i32 x = static_cast<i32>(R8(top - 2)), y = static_cast<i32>(R8(top - 1));
  // This pops the seed: new seeds are written from the same place, and the returned pointer is top
  // - 2 when none are found.
  u32 w = top - 2;
  const u32 old = R32(data + 44);
  const auto get = [&](u32 site, i32 gx, i32 gy) {
    CallArgs(c, site, game::kGridGet, {static_cast<u32>(gx), static_cast<u32>(gy)});
    return Lo(c, kV0);
  };
  i32 left = x;
  // Widens the span while the neighbour still holds the old value. The edge test comes first, so
  // the grid is never asked for a column outside 0..127.
  while (true) {
    lifted::LoopHead(c, game::kFillStep);
    if (left < 1 || get(game::kFillStep + 8, left - 1, y) != old) break;
    --left;
  }
  i32 right = x;
  while (true) {
    lifted::LoopHead(c, game::kFillStep);
    if (right >= 127 || get(game::kFillStep + 16, right + 1, y) != old) break;
    ++right;
  }
  // The seed's own point is written without a test. A seed whose point was filled in the meantime
  // only writes the new value again and takes in old-valued neighbours still left on its row.
  for (i32 col = left; col <= right; ++col) {
    lifted::LoopHead(c, game::kFillStep);
    CallArgs(c, game::kFillStep + 24, game::kGridPut,
             {static_cast<u32>(col), static_cast<u32>(y), R32(R32(data + 40))});
  }
  // After a hit the next column is skipped, which keeps the stack small without losing points,
  // since a seed spreads sideways when it is popped. With columns 10 to 14 all old, seeds go in at
  // 14, 12 and 10, and columns 13 and 11 are reached from them.
  const auto scan = [&](u32 site, i32 row) {
    bool flag = false;
    for (i32 col = right; col >= left; --col) {
      lifted::LoopHead(c, game::kFillStep);
      if (flag) {
        flag = false;
        continue;
      }
      if (get(site, col, row) == old) {
        W8(w, static_cast<u32>(col));
        W8(w + 1, static_cast<u32>(row));
        w += 2;
        flag = true;
      }
    }
  };
  // The first and last row have a neighbour on one side only.
  if (y != 0) scan(game::kFillStep + 32, y - 1);
  if (y != 127) scan(game::kFillStep + 40, y + 1);
  Set(c, kV0, w);
}

// The flood-fill screen's handler: a0 = the screen cell.
void F_00239A90(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 state = RS8(cell + 36);
  if (state == 0) {
    if (RS8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      ShowText(c, game::kFlood + 8, R32(cell + 20), static_cast<u32>(RS16(cell + 32)), 1);
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + kFloodView);
  W8(view + kViewActive, 1);
  // Cancel needs no clean-up beyond the panel and the view, as this tool has no overlay and holds
  // no heap block between frames.
  if (Cancel()) {
    PlaySound(c, game::kFlood + 16, 1003);
    CallArgs(c, game::kFlood + 24, game::kItemSlots, {R32(cell + 16), 6, 0, 3, Counted(cell), kNone});
    W8(view + kViewActive, 0);
    W8(cell + 37, 1);
    return;
  }
  if (!Confirm() || Blocked(view)) return;
  PlaySound(c, game::kFlood + 32, 1006);
  const u32 x = CursorX(view), y = CursorY(view);
  CallArgs(c, game::kFlood + 40, game::kGridGet, {x, y});
  const u32 v = Lo(c, kV0);
  // Must be stored before the fill step is called, which reads the old value from the cell.
  W32(cell + kFloodOld, v);
  const u32 selected = R32(R32(cell + kFloodValue));
  // Besides sparing a pointless edit, this keeps the fill finite: filled points are recognised
  // only by no longer holding the old value.
  if (v == selected) return;
  // Grid points are bytes, so such a word would leave the points equal to the old value and the
  // fill would keep finding them.
  if ((selected & 0xFF) == (v & 0xFF)) lifted::UnknownCase(game::kFlood, selected);
  if (CounterIsZero(cell)) CallArgs(c, game::kFlood + 48, game::kItemSlots, {R32(cell + 16), 6, 1, 3, 4, 5});
  CallArgs(c, game::kFlood + 56, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
  CallArgs(c, game::kFlood + 64, game::kHeapAlloc, {kSeedBytes, 1});
  const u32 block = Lo(c, kV0);
  if (block == 0) return;
  // The point under the cursor is the first seed.
  W8(block + 0, x);
  W8(block + 1, y);
  u32 top = block + 2;
  // Each call takes one seed off and may add more, and the fill is done when the pointer is back
  // at the start of the block. That is tested before the range, as it is the normal end.
  while (true) {
    lifted::LoopHead(c, game::kFlood);
    CallArgs(c, game::kFlood + 72, game::kFillStep, {cell + 16, top});
    top = Lo(c, kV0);
    if (top == block) break;
    if (top < block || top > block + kSeedBytes) lifted::UnknownCase(game::kFlood, top);
  }
  CallArgs(c, game::kFlood + 80, game::kFree, {block});
}

// ---- the region copy screen ----

namespace {

// The step is 0 while the first corner is awaited, 1 for the second and 2 while pasting. Corner,
// width and height are halfwords, and the clipboard has no stored row length of its own: its rows
// are exactly the width.
constexpr u32 kCopyStep = 34, kCopyView = 52, kCopyOverlay = 56, kCopyClip = 60, kCopyX = 64, kCopyY = 66,
              kCopyWidth = 68, kCopyHeight = 70;

void InGrid(u32 routine, i32 v) {
  if (v < 0 || v > 127) lifted::UnknownCase(routine, static_cast<u32>(v));
}

}  // namespace

// The region copy screen's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of
// the edit counter and pending words, t0 the GridViewRecord. v0 = the screen cell, or 0 when
// pool 0 is full.
void F_00239C88(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  const u32 view = Lo(c, kT0);
  Frame frame(c, 16);
  CallArgs(c, game::kCopySetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, item);
  W8(cell + 0, 0);
  W32(cell + 4, game::kRegionCopy);
  W8(cell + 38, 0);
  W8(cell + 40, 1);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W8(cell + 39, 0);
  W16(cell + 32, 10);
  W32(cell + 20, message);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  W16(cell + kCopyStep, 0);
  const u32 overlay = MakeOverlay(c, game::kCopySetUp + 16, frame.Sp(), view);
  W32(cell + kCopyView, view);
  W16(cell + kCopyWidth, 0);
  W16(cell + kCopyHeight, 0);
  W32(cell + kCopyOverlay, overlay);
  W16(cell + kCopyY, 0xFFFF);
  W16(cell + kCopyX, 0xFFFF);
  // 0x4000 bytes are 128 x 128 points, so a region covering the whole grid fits.
  CallArgs(c, game::kCopySetUp + 24, game::kHeapAlloc, {0x4000, 1});
  W32(cell + kCopyClip, Lo(c, kV0));
  CallArgs(c, game::kCopySetUp + 32, game::kItemSlots, {R32(cell + 16), kNone, 0, 3, kNone, Counted(cell)});
  Set(c, kV0, cell);
}

// The copy: a0 = the screen cell + 16; the rectangle from the first corner to the cursor into
// the clipboard. v0 = 1.
void F_00239DF0(lifted::Context& c) {
  // The argument points 16 bytes into the cell; stepping back lets the cell's own offsets be used.
  const u32 cell = Lo(c, kA0) - 16;
  const i32 x0 = RS16(cell + kCopyX), y0 = RS16(cell + kCopyY);
  const u32 view = R32(cell + kCopyView);
  const i32 x1 = static_cast<i32>(CursorX(view)), y1 = static_cast<i32>(CursorY(view));
  // All four coordinates are checked before anything is written, so the loops below stay inside
  // the grid and the clipboard.
  for (i32 v : {x0, y0, x1, y1}) InGrid(game::kCopyRegion, v);
  // The corners may come in any order and both belong to the region. With x0 = 20 and x1 = 12,
  // left is 12, right 20 and the width 9; equal corners give a region of one point.
  const i32 left = x0 < x1 ? x0 : x1, right = x0 < x1 ? x1 : x0;
  const i32 top = y0 < y1 ? y0 : y1, bottom = y0 < y1 ? y1 : y0;
  W16(cell + kCopyWidth, static_cast<u32>(right - left + 1));
  W16(cell + kCopyHeight, static_cast<u32>(bottom - top + 1));
  u32 d = R32(cell + kCopyClip);
  for (i32 r = top; r <= bottom; ++r) {
    lifted::LoopHead(c, game::kCopyRegion);
    // Points start 32 bytes into the grid block, 128 to a row, while the clipboard pointer runs on
    // without gaps between rows.
    const u32 row = R32(game::kGridWord) + 32 + 128 * static_cast<u32>(r);
    for (i32 col = left; col <= right; ++col) {
      lifted::LoopHead(c, game::kCopyRegion);
      W8(d, R8(row + static_cast<u32>(col)));
      ++d;
    }
  }
  Set(c, kV0, 1);
}

// The paste: a0 = the screen cell + 16; the clipboard at the cursor, cut off past 127.
void F_00239EC8(lifted::Context& c) {
  const u32 cell = Lo(c, kA0) - 16;
  const u32 view = R32(cell + kCopyView);
  const i32 x = static_cast<i32>(CursorX(view)), y = static_cast<i32>(CursorY(view));
  if (x < 0) lifted::UnknownCase(game::kPaste, static_cast<u32>(x));
  if (y < 0) lifted::UnknownCase(game::kPaste, static_cast<u32>(y));
  const i32 w = RS16(cell + kCopyWidth), h = RS16(cell + kCopyHeight);
  // The region is cut at the grid's far edges. With the cursor at x = 120 and a width of 20,
  // last_col is 127 and eight columns are pasted. A cursor past 127 makes last_col smaller than x
  // and nothing is written.
  const i32 last_row = y + h - 1 < 127 ? y + h - 1 : 127;
  const i32 last_col = x + w - 1 < 127 ? x + w - 1 : 127;
  if (h < 0 || last_row < y) return;
  for (i32 i = 0;; ++i) {
    lifted::LoopHead(c, game::kPaste);
    if (w >= 0 && last_col >= x) {
      const u32 clip = R32(cell + kCopyClip);
      const u32 row = R32(game::kGridWord) + 32 + 128 * static_cast<u32>(y + i);
      for (i32 j = 0; j < w && x + j <= last_col; ++j) {
        lifted::LoopHead(c, game::kPaste);
        // The clipboard row is found with the full width w even when the paste is cut; using the
        // cut width would shear the picture.
        W8(row + static_cast<u32>(x + j), R8(clip + static_cast<u32>(i * w + j)));
      }
    }
    if (!(i + 1 < h && y + i + 1 <= last_row)) break;
  }
}

// The region copy screen's handler: a0 = the screen cell.
void F_00239FC0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 state = RS8(cell + 36);
  const u32 message = R32(cell + 20);
  const u32 group = static_cast<u32>(RS16(cell + 32));
  if (state == 0) {
    if (RS8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      ShowText(c, game::kRegionCopy + 8, message, group, 1);
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + kCopyView);
  const u32 overlay = R32(cell + kCopyOverlay);
  W8(view + kViewActive, 1);
  // The overlay is optional in this tool: without one, only the outlines are missing, and copy and
  // paste still work.
  if (overlay != 0) {
    CallArgs(c, game::kRegionCopy + 16, game::kClearBits, {overlay + 16});
    const i32 step = RS16(cell + kCopyStep);
    if (step == 1) {
      CallArgs(c, game::kRegionCopy + 24, game::kDottedRect,
               {overlay + 16, static_cast<u32>(RS16(cell + kCopyX)), static_cast<u32>(RS16(cell + kCopyY)),
                CursorX(view), CursorY(view)});
    } else if (step == 2) {
      // The outline shows where the paste would land. The far corner is inclusive, hence the - 1:
      // at x = 10 with width 5 it spans 10 to 14.
      const u32 x = CursorX(view), y = CursorY(view);
      CallArgs(c, game::kRegionCopy + 32, game::kDottedRect,
               {overlay + 16, x, y, x + static_cast<u32>(RS16(cell + kCopyWidth)) - 1,
                y + static_cast<u32>(RS16(cell + kCopyHeight)) - 1});
    }
  }
  if (Cancel()) {
    PlaySound(c, game::kRegionCopy + 40, 1003);
    if (overlay != 0) CallArgs(c, game::kRegionCopy + 48, game::kClearBits, {overlay + 16});
    const i32 step = RS16(cell + kCopyStep);
    // Cancel steps back only from the second corner, to step 0. While pasting it leaves the tool
    // just as it does at the start.
    if (step == 0 || step == 2) {
      CallArgs(c, game::kRegionCopy + 56, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
      W8(view + kViewActive, 0);
      CallArgs(c, game::kRegionCopy + 64, game::kFree, {R32(cell + kCopyClip)});
      if (overlay != 0) {
        W8(overlay + 2, 1);
        W32(cell + kCopyOverlay, 0);
      }
      // State 3 is neither 0 nor 1, so a later call returns before it could touch the freed
      // clipboard.
      W8(cell + 36, 3);
      W8(cell + 37, 1);
    } else {
      W16(cell + kCopyStep, 0);
      CallArgs(c, game::kRegionCopy + 72, game::kItemSlots, {R32(cell + 16), kNone, kNone, 0, 3, kNone});
      ShowText(c, game::kRegionCopy + 80, message, group, 1);
    }
    return;
  }
  if (!Confirm() || Blocked(view)) return;
  const i32 step = RS16(cell + kCopyStep);
  if (step == 0) {
    W16(cell + kCopyX, CursorX(view));
    W16(cell + kCopyY, CursorY(view));
    W16(cell + kCopyStep, 1);
    ShowText(c, game::kRegionCopy + 88, message, group, 2);
  } else if (step == 1) {
    // Runs while the first corner is still in the cell; the width and height it stores are what
    // the paste outline uses from the next frame.
    CallArgs(c, game::kRegionCopy + 96, game::kCopyRegion, {cell + 16});
    W16(cell + kCopyStep, 2);
    ShowText(c, game::kRegionCopy + 104, message, group, 3);
  } else {
    // The step stays 2 after a paste, so the same region can be put down again and again, each
    // time with its own back-up.
    if (CounterIsZero(cell))
      CallArgs(c, game::kRegionCopy + 112, game::kItemSlots, {R32(cell + 16), kNone, 1, 3, kNone, 5});
    CallArgs(c, game::kRegionCopy + 120, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
    CallArgs(c, game::kRegionCopy + 128, game::kPaste, {cell + 16});
  }
  PlaySound(c, game::kRegionCopy + 136, 1006);
}

// ---- the flip tool ----

namespace {

// The flip routine gets the cell + 16 and reads the four bounds from its +48 on, so these must
// stay in the order low x, low y, high x, high y. kFlipLit is the marker that pulses, 0 to 3 for
// up, down, left and right, or 4 for all of them.
constexpr u32 kFlipCount = 34, kFlipLowX = 64, kFlipLowY = 68, kFlipHighX = 72, kFlipHighY = 76, kFlipView = 80,
              kFlipOverlay = 84, kFlipMarkers = 88, kFlipBlockA = 104, kFlipBlockB = 108, kFlipLevel = 112,
              kFlipStep = 116, kFlipFalling = 120, kFlipLit = 121, kFlipCornerX = 122, kFlipCornerY = 124;

}  // namespace

// The flip tool's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of the edit
// counter and pending words, t0 the GridViewRecord. v0 = the screen cell, or 0.
void F_0023A338(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  const u32 view = Lo(c, kT0);
  Frame frame(c, 16);
  CallArgs(c, game::kFlipSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, item);
  W8(cell + 0, 0);
  W32(cell + 4, game::kCorners);
  W8(cell + 38, 0);
  W8(cell + 40, 0);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W8(cell + 39, 0);
  W16(cell + 32, 12);
  W32(cell + 20, message);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  W16(cell + kFlipCount, 0);
  W32(cell + kFlipOverlay, MakeOverlay(c, game::kFlipSetUp + 16, frame.Sp(), view));
  W32(cell + kFlipView, view);
  W16(cell + kFlipCornerY, 0xFFFF);
  W8(cell + kFlipLit, 4);
  W16(cell + kFlipCornerX, 0xFFFF);
  W16(cell + 126, 0);
  W16(cell + 128, 0);
  W32(cell + kFlipMarkers + 12, 0);
  W32(cell + kFlipMarkers + 8, 0);
  W32(cell + kFlipMarkers + 4, 0);
  W32(cell + kFlipMarkers + 0, 0);
  CallArgs(c, game::kFlipSetUp + 24, game::kHeapAlloc, {kBlockBytes, 1});
  W32(cell + kFlipBlockA, Lo(c, kV0));
  CallArgs(c, game::kFlipSetUp + 32, game::kHeapAlloc, {kBlockBytes, 1});
  W32(cell + kFlipBlockB, Lo(c, kV0));
  if (R32(cell + kFlipBlockA) == 0 || R32(cell + kFlipBlockB) == 0) {
    Set(c, kV0, 0);
    return;
  }
  // Block A keeps the grid as it was when the tool was opened, and serves as the source of the
  // back-up. Block B is filled later, for each rectangle, and serves to undo.
  BlockMove(c, R32(game::kGridWord), R32(cell + kFlipBlockA), kBlockBytes, game::kFlipSetUp, game::kFlipSetUp);
  CallArgs(c, game::kFlipSetUp + 40, game::kFlushCache, {0});
  CallArgs(c, game::kFlipSetUp + 48, game::kItemSlots, {R32(cell + 16), kNone, 0, 3, kNone, kNone});
  // Starting at the lower bound and falling, the first step ends at 28 again and turns the pulse
  // upward.
  W8(cell + kFlipFalling, 1);
  W32(cell + kFlipLevel, Imm(28.0f));
  W32(cell + kFlipStep, R32(kFlipPulseStep));
  Set(c, kV0, cell);
}

// The flip tool's corner picking: a0 = the screen cell.
void F_0023A540(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 state = RS8(cell + 36);
  const u32 message = R32(cell + 20);
  const u32 group = static_cast<u32>(RS16(cell + 32));
  // Reads the halfword afresh at each use, so a prompt chosen after the count was changed belongs
  // to the new count.
  const auto count = [&] { return RS16(cell + kFlipCount); };
  if (state == 0) {
    if (R8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      ShowText(c, game::kCorners + 8, message, group, static_cast<u32>(count() + 1));
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + kFlipView);
  W8(view + kViewActive, 1);
  const u32 overlay = R32(cell + kFlipOverlay);
  if (overlay == 0) lifted::UnknownCase(game::kCorners, 0);
  CallArgs(c, game::kCorners + 16, game::kClearBits, {overlay + 16});
  if (count() == 1) {
    CallArgs(c, game::kCorners + 24, game::kDottedRect,
             {overlay + 16, static_cast<u32>(RS16(cell + kFlipCornerX)), static_cast<u32>(RS16(cell + kFlipCornerY)),
              CursorX(view), CursorY(view)});
  }
  // With one corner chosen, the count goes from 1 to 0 and prompt 1 returns. With none, the tool
  // closes and gives back its overlay and both blocks.
  if (Cancel()) {
    PlaySound(c, game::kCorners + 32, 1003);
    if (count() != 0) {
      W16(cell + kFlipCount, static_cast<u32>(count() - 1));
      ShowText(c, game::kCorners + 40, message, group, static_cast<u32>(count() + 1));
      return;
    }
    if (RS32(R32(cell + 24)) >= 1) {
      CallArgs(c, game::kCorners + 48, game::kItemSlots, {R32(cell + 16), kNone, 6, 0, 3, 5});
    } else {
      CallArgs(c, game::kCorners + 48, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, kNone});
    }
    W8(view + kViewActive, 0);
    if (R32(cell + kFlipOverlay) != 0) {
      W8(R32(cell + kFlipOverlay) + 2, 1);
      W32(cell + kFlipOverlay, 0);
    }
    W8(cell + 37, 1);
    // State 3 keeps a later call from getting past the state test to the freed blocks.
    W8(cell + 36, 3);
    CallArgs(c, game::kCorners + 56, game::kFree, {R32(cell + kFlipBlockA)});
    CallArgs(c, game::kCorners + 64, game::kFree, {R32(cell + kFlipBlockB)});
    return;
  }
  if (!Confirm() || Blocked(view)) return;
  if (count() == 0) {
    W16(cell + kFlipCount, 1);
    W16(cell + kFlipCornerX, CursorX(view));
    W16(cell + kFlipCornerY, CursorY(view));
    ShowText(c, game::kCorners + 72, message, group, 2);
    PlaySound(c, game::kCorners + 80, 1006);
    return;
  }
  PlaySound(c, game::kCorners + 88, 1006);
  const u32 x0 = static_cast<u32>(RS16(cell + kFlipCornerX)), y0 = static_cast<u32>(RS16(cell + kFlipCornerY));
  const u32 x1 = CursorX(view), y1 = CursorY(view);
  // Stored as they come and then exchanged per axis where needed. A first corner at x = 40 and a
  // cursor at x = 25 end as low 25 and high 40. The flip needs this order, as it works out width
  // and height as high - low + 1.
  W32(cell + kFlipLowX, x0);
  W32(cell + kFlipLowY, y0);
  W32(cell + kFlipHighX, x1);
  W32(cell + kFlipHighY, y1);
  if (static_cast<i32>(x1) < static_cast<i32>(x0)) {
    W32(cell + kFlipHighX, x0);
    W32(cell + kFlipLowX, x1);
  }
  if (static_cast<i32>(y1) < static_cast<i32>(y0)) {
    W32(cell + kFlipHighY, y0);
    W32(cell + kFlipLowY, y1);
  }
  // Taken anew for each rectangle, so a cancel in the flip handler undoes only the flips of this
  // rectangle and keeps those confirmed earlier.
  BlockMove(c, R32(game::kGridWord), R32(cell + kFlipBlockB), kBlockBytes, game::kCorners, game::kCorners);
  CallArgs(c, game::kCorners + 96, game::kFlushCache, {0});
  // The four markers are made in the order up, down, left, right, which is the numbering kFlipLit
  // uses.
  CallArgs(c, game::kCorners + 104, game::kMakeCursor, {36, 472, 52});
  W32(cell + kFlipMarkers + 0, Lo(c, kV0));
  CallArgs(c, game::kCorners + 112, game::kMakeCursor, {37, 472, 331});
  W32(cell + kFlipMarkers + 4, Lo(c, kV0));
  CallArgs(c, game::kCorners + 120, game::kMakeCursor, {38, 333, 192});
  W32(cell + kFlipMarkers + 8, Lo(c, kV0));
  CallArgs(c, game::kCorners + 128, game::kMakeCursor, {39, 611, 192});
  W32(cell + kFlipMarkers + 12, Lo(c, kV0));
  CallArgs(c, game::kCorners + 136, game::kItemSlots, {R32(cell + 16), kNone, 1, 3, kNone, kNone});
  W32(cell + 4, game::kFlipTool);
  W8(cell + 36, 0);
  // The count becomes 2, which brings up prompt 3 and marks the rectangle as complete for the flip
  // handler.
  W16(cell + kFlipCount, static_cast<u32>(count() + 1));
  ShowText(c, game::kCorners + 144, message, group, static_cast<u32>(count() + 1));
}

// The flip: a0 = a record with x0, y0, x1, y1 at +48 ... +60, a1 = mode (0 rows, else columns).
void F_0023A940(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const u32 mode = Lo(c, kA1);
  // The bounds are inclusive and must already be in order, as the corner picking leaves them.
  const i32 x0 = RS32(r + 48), y0 = RS32(r + 52), x1 = RS32(r + 56), y1 = RS32(r + 60);
  const i32 w = x1 - x0 + 1, h = y1 - y0 + 1;
  u32 buffer = 0;
  {
    Frame frame(c, 16);
    // One line is enough for a swap: a row of w bytes when rows change places, a column of h bytes
    // when columns do.
    CallArgs(c, game::kFlipRect + 8, game::kHeapAlloc, {static_cast<u32>(mode != 0 ? h : w), 0});
    buffer = Lo(c, kV0);
    if (buffer == 0) {
      Set(c, kV0, 0);
      return;
    }
    const auto at = [](i32 x, i32 y) {
      return R32(game::kGridWord) + 32 + 128 * static_cast<u32>(y) + static_cast<u32>(x);
    };
    if (mode == 0) {
      // Works from both edges toward the middle. For rows 5 to 9, h is 5 and h / 2 is 2, so 5
      // swaps with 9 and 6 with 8, while row 7 stays.
      for (i32 j = 0; j < h / 2; ++j) {
        lifted::LoopHead(c, game::kFlipRect);
        const u32 upper = at(x0, y0 + j), lower = at(x0, y1 - j);
        CallArgs(c, game::kFlipRect + 16, game::kMemCopy, {buffer, upper, static_cast<u32>(w)});
        CallArgs(c, game::kFlipRect + 24, game::kMemCopy, {upper, lower, static_cast<u32>(w)});
        CallArgs(c, game::kFlipRect + 32, game::kMemCopy, {lower, buffer, static_cast<u32>(w)});
      }
    } else {
      // The points of a column lie 128 bytes apart, so they are moved one by one through the
      // buffer instead of with kMemCopy.
      for (i32 j = 0; j < w / 2; ++j) {
        lifted::LoopHead(c, game::kFlipRect);
        for (i32 y = y0; y <= y1; ++y) {
          lifted::LoopHead(c, game::kFlipRect);
          W8(buffer + static_cast<u32>(y - y0), R8(at(x0 + j, y)));
        }
        for (i32 y = y0; y <= y1; ++y) {
          lifted::LoopHead(c, game::kFlipRect);
          W8(at(x0 + j, y), R8(at(x1 - j, y)));
        }
        for (i32 y = y0; y <= y1; ++y) {
          lifted::LoopHead(c, game::kFlipRect);
          W8(at(x1 - j, y), R8(buffer + static_cast<u32>(y - y0)));
        }
      }
    }
  }
  // The frame has been closed by the block's end, as a tail call must leave the stack as the
  // caller had it. The buffer goes along in a0 to be freed.
  Set(c, kA0, buffer);
  lifted::TailCall(c, game::kFree);
}

// The flip tool's flip handler: a0 = the screen cell.
void F_0023ABA8(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  {
    Frame frame(c, 16);
    // The view is switched off while flipping, because the directions now choose a flip; the
    // corner picking switches it on again.
    W8(R32(cell + kFlipView) + kViewActive, 0);
    if (RS16(cell + kFlipCount) > 0)
      CallArgs(c, game::kFlipTool + 8, game::kClearBits, {R32(cell + kFlipOverlay) + 16});
    const i32 state = RS8(cell + 36);
    if (state == 0) {
      // Input waits for both the first marker and the item panel to be ready.
      if (RS8(R32(cell + kFlipMarkers) + 33) == 1 && RS8(R32(cell + 16) + 49) == 1) W8(cell + 36, 1);
    } else if (state == 1) {
      const bool confirm = Confirm();
      const bool cancel = !confirm && Cancel();
      if (confirm || cancel) {
        if (confirm) {
          PlaySound(c, game::kFlipTool + 40, 1006);
          // The grid word is pointed at block A for the length of the call, so the back-up records
          // the picture from before the tool was opened and not the flipped one. It must be put
          // back at once, since other routines find the grid through it.
          const u32 grid = R32(game::kGridWord);
          W32(game::kGridWord, R32(cell + kFlipBlockA));
          // Byte +38 limits this to one back-up per use of the tool, so several confirmed
          // rectangles count as one edit.
          if (R8(cell + 38) == 0) {
            CallArgs(c, game::kFlipTool + 48, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
            W8(cell + 38, 1);
          }
          W32(game::kGridWord, grid);
        } else {
          PlaySound(c, game::kFlipTool + 56, 1003);
          BlockMove(c, R32(cell + kFlipBlockB), R32(game::kGridWord), kBlockBytes, game::kFlipTool, game::kFlipTool);
          CallArgs(c, game::kFlipTool + 64, game::kFlushCache, {0});
        }
        // Confirm and cancel both lead back to choosing a new rectangle; the tool itself is left
        // from there.
        W32(cell + 4, game::kCorners);
        W16(cell + kFlipCount, 0);
        W8(cell + 36, 0);
        CallArgs(c, game::kFlipTool + 72, game::kItemSlots, {R32(cell + 16), kNone, 0, 3, kNone, kNone});
        for (u32 i = 0; i < 4; ++i) {
          lifted::LoopHead(c, game::kFlipTool);
          // Byte +32 dismisses a marker and the address is dropped, as new markers are made for
          // the next rectangle.
          W8(R32(cell + kFlipMarkers + 4 * i) + 32, 1);
          W32(cell + kFlipMarkers + 4 * i, 0);
        }
        return;
      }
      // Up and down have the same effect, since mirroring the rows does not depend on the
      // direction; likewise left and right. Rows win when both kinds are pressed.
      const bool rows = R8(game::kUp) == 1 || R8(game::kDown) == 1;
      const bool columns = !rows && (R8(game::kLeft) == 1 || R8(game::kRight) == 1);
      if (rows || columns) {
        PlaySound(c, game::kFlipTool + 16, 1006);
        CallArgs(c, game::kFlipTool + 24, game::kFlipRect, {cell + 16, rows ? 0u : 1u});
      }
      const u32 step = R32(cell + kFlipStep);
      // The level swings between 28 and 128 and is held at the bound where it turns. Falling from
      // 30 with a step of 4 would give 26, so 28 is stored and the next frame rises.
      if (R8(cell + kFlipFalling) != 0) {
        const u32 level = FloatSub(R32(cell + kFlipLevel), step);
        if (FloatValue(level) > 28.0f) {
          W32(cell + kFlipLevel, level);
        } else {
          W32(cell + kFlipLevel, Imm(28.0f));
          W8(cell + kFlipFalling, 0);
        }
      } else {
        const u32 level = FloatAdd(R32(cell + kFlipLevel), step);
        if (FloatValue(level) < 128.0f) {
          W32(cell + kFlipLevel, level);
        } else {
          W32(cell + kFlipLevel, Imm(128.0f));
          W8(cell + kFlipFalling, 1);
        }
      }
      // At the bottom of the pulse all markers join in again. The direction tests come after it,
      // so a direction held on this very frame still picks its own marker; with several held, the
      // last test that matches wins.
      if (FloatValue(R32(cell + kFlipLevel)) == 28.0f) W8(cell + kFlipLit, 4);
      if (R8(game::kUp) != 0) W8(cell + kFlipLit, 0);
      if (R8(game::kDown) != 0) W8(cell + kFlipLit, 1);
      if (R8(game::kLeft) != 0) W8(cell + kFlipLit, 2);
      if (R8(game::kRight) != 0) W8(cell + kFlipLit, 3);
      for (u32 i = 0; i < 4; ++i) {
        lifted::LoopHead(c, game::kFlipTool);
        const u32 lit = R8(cell + kFlipLit);
        // The marker goes into a0 by hand, because CallFloats is given only the level.
        Set(c, kA0, R32(cell + kFlipMarkers + 4 * i));
        CallFloats(c, game::kFlipTool + 32, game::kSetLevel,
                   {lit == 4 || lit == i ? R32(cell + kFlipLevel) : Imm(28.0f)});
      }
    }
  }
  // Reached in the waiting state too, so the outline of the chosen rectangle is redrawn after the
  // clear above. The arguments are loaded once the frame is closed, for the jump out of the
  // routine.
  PutArgs(c, {R32(cell + kFlipOverlay) + 16, R32(cell + kFlipLowX), R32(cell + kFlipLowY), R32(cell + kFlipHighX),
              R32(cell + kFlipHighY)});
  lifted::TailCall(c, game::kDottedRect);
}

// ---- the value picker ----

// The value picker's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of the edit
// counter and pending words, t0 the GridViewRecord, t1 the address of the selected-value word.
// v0 = the screen cell, or 0 when pool 0 is full.
void F_0023AF50(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  const u32 view = Lo(c, kT0), value = Lo(c, kT1);
  Frame frame(c, 16);
  CallArgs(c, game::kPickerSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(cell + 0, 0);
  W32(cell + 16, item);
  W32(cell + 4, game::kValuePicker);
  W32(cell + 20, message);
  W32(cell + 52, view);
  W8(cell + 38, 0);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W8(cell + 39, 0);
  W8(cell + 40, 0);
  // The address of the selected value, not a copy: the handler writes the picked value through it.
  W32(cell + 56, value);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  W16(cell + 32, 11);
  W16(cell + 34, 0xFFFF);
  CallArgs(c, game::kPickerSetUp + 16, game::kItemSlots, {R32(cell + 16), kNone, 0, 3, kNone, kNone});
  Set(c, kV0, cell);
}

// The value picker's handler: a0 = the screen cell.
void F_0023B038(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const i32 state = RS8(cell + 36);
  if (state == 0) {
    if (RS8(R32(cell + 16) + 49) == 1) {
      W8(cell + 36, 1);
      // The set-up stores 0xFFFF at +34, which reads back as -1, so the prompt index is 0.
      ShowText(c, game::kValuePicker + 8, R32(cell + 20), static_cast<u32>(RS16(cell + 32)),
               static_cast<u32>(RS16(cell + 34) + 1));
    }
    return;
  }
  if (state != 1) return;
  const u32 view = R32(cell + 52);
  W8(view + kViewActive, 1);
  if (Cancel()) {
    PlaySound(c, game::kValuePicker + 16, 1003);
    CallArgs(c, game::kValuePicker + 24, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
    W8(view + kViewActive, 0);
    W8(cell + 37, 1);
    return;
  }
  if (!Confirm() || Blocked(view)) return;
  PlaySound(c, game::kValuePicker + 32, 1006);
  const u32 x = CursorX(view), y = CursorY(view);
  CallArgs(c, game::kValuePicker + 40, game::kGridGet, {x, y});
  // The grid is left alone, so no back-up is made, and the tool stays open for another pick.
  W32(R32(cell + 56), Lo(c, kV0));
}

// ---- the scroll screen ----

namespace {

// The scroll routine gets the cell + 16 and sets its byte +22, which is the cell's +38, the mark
// that the grid was moved.
constexpr u32 kScrollMarkers = 52, kScrollSnapshot = 68, kScrollLevel = 72, kScrollStep = 76, kScrollFalling = 80,
              kScrollLit = 81;

}  // namespace

// The scroll screen's set-up: a0 item panel, a1 message cell, a2 and a3 the addresses of the edit
// counter and pending words. v0 = the screen cell, or 0.
void F_0023B198(lifted::Context& c) {
  const u32 item = Lo(c, kA0), message = Lo(c, kA1), counter = Lo(c, kA2), pending = Lo(c, kA3);
  Frame frame(c, 16);
  CallArgs(c, game::kScrollSetUp + 8, game::kTakeCell, {0});
  const u32 cell = Lo(c, kV0);
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W32(cell + 16, item);
  W8(cell + 0, 0);
  W32(cell + 4, game::kScrollOpen);
  W32(cell + 20, message);
  W32(cell + 24, counter);
  W32(cell + 28, pending);
  W8(cell + 38, 0);
  W8(cell + 37, 0);
  W8(cell + 36, 0);
  W8(cell + 39, 0);
  W8(cell + 40, 0);
  W16(cell + 32, 13);
  W16(cell + 34, 0xFFFF);
  W32(cell + kScrollLevel, Imm(28.0f));
  W32(cell + kScrollStep, R32(kScrollPulseStep));
  // kScrollLit is not set here. With a positive step, the first run of the main routine falls to
  // the 28 bound, and that sets it to 4.
  W8(cell + kScrollFalling, 1);
  CallArgs(c, game::kScrollSetUp + 16, game::kMakeCursor, {36, 472, 52});
  W32(cell + kScrollMarkers + 0, Lo(c, kV0));
  CallArgs(c, game::kScrollSetUp + 24, game::kMakeCursor, {37, 472, 331});
  W32(cell + kScrollMarkers + 4, Lo(c, kV0));
  CallArgs(c, game::kScrollSetUp + 32, game::kMakeCursor, {38, 333, 192});
  W32(cell + kScrollMarkers + 8, Lo(c, kV0));
  CallArgs(c, game::kScrollSetUp + 40, game::kMakeCursor, {39, 611, 192});
  W32(cell + kScrollMarkers + 12, Lo(c, kV0));
  CallArgs(c, game::kScrollSetUp + 48, game::kHeapAlloc, {kBlockBytes, 1});
  const u32 snapshot = Lo(c, kV0);
  W32(cell + kScrollSnapshot, snapshot);
  if (snapshot == 0) {
    Set(c, kV0, 0);
    return;
  }
  // The picture before any scrolling, used both as the source of the back-up on confirm and to
  // restore the grid on cancel.
  BlockMove(c, R32(game::kGridWord), snapshot, kBlockBytes, game::kScrollSetUp, game::kScrollSetUp);
  CallArgs(c, game::kScrollSetUp + 56, game::kFlushCache, {0});
  CallArgs(c, game::kScrollSetUp + 64, game::kItemSlots, {R32(cell + 16), kNone, 1, 3, kNone, kNone});
  Set(c, kV0, cell);
}

// The scroll screen's opening routine: a0 = the screen cell.
void F_0023B330(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  // Nothing else happens until the first marker is ready; only then is the main routine put in
  // place, so scrolling cannot start earlier.
  if (RS8(R32(cell + kScrollMarkers) + 33) != 1) return;
  Frame frame(c, 16);
  W32(cell + 4, game::kScroll);
  W8(cell + 36, 1);
  ShowText(c, game::kScrollOpen + 8, R32(cell + 20), static_cast<u32>(RS16(cell + 32)), 1);
}

// The wrap-around scroll: a0 = the caller's cell + 16, a1 = direction (0 up, 1 down, 2 left,
// 3 right).
void F_0023B370(lifted::Context& c) {
  const u32 data = Lo(c, kA0);
  const i32 direction = SLo(c, kA1);
  Frame frame(c, 16);
  CallArgs(c, game::kScrollGrid + 8, game::kHeapAlloc, {128, 1});
  const u32 temp = Lo(c, kV0);
  // Without the buffer the grid is not moved, and the mark below stays as it was.
  if (temp == 0) return;
  // Lets the main routine tell on confirm whether there is anything to back up.
  W8(data + 22, 1);
  const u32 grid = R32(game::kGridWord) + 32;
  const auto at = [grid](u32 r, u32 col) { return grid + 128 * r + col; };
  switch (direction) {
    case 1:
      // The row that drops off the bottom is saved and then put in at the top.
      BlockMove(c, at(127, 0), temp, 128, game::kScrollGrid, game::kScrollGrid);
      // Runs from the last byte backward, as each byte comes from 128 places before it. Running
      // forward would copy the first row into all the others.
      for (u32 a = at(127, 127); a >= at(1, 0); --a) {
        lifted::LoopHead(c, game::kScrollGrid);
        W8(a, R8(a - 128));
      }
      BlockMove(c, temp, at(0, 0), 128, game::kScrollGrid, game::kScrollGrid);
      break;
    case 0:
      BlockMove(c, at(0, 0), temp, 128, game::kScrollGrid, game::kScrollGrid);
      // The opposite shift reads from 128 places ahead and therefore has to run forward.
      for (u32 a = at(0, 0); a <= at(126, 127); ++a) {
        lifted::LoopHead(c, game::kScrollGrid);
        W8(a, R8(a + 128));
      }
      BlockMove(c, temp, at(127, 0), 128, game::kScrollGrid, game::kScrollGrid);
      break;
    case 2:
      for (u32 r = 0; r < 128; ++r) {
        lifted::LoopHead(c, game::kScrollGrid);
        W8(temp + r, R8(at(r, 0)));
      }
      for (u32 r = 0; r < 128; ++r) {
        lifted::LoopHead(c, game::kScrollGrid);
        // The point at column 127 is left out, as it has no right neighbour; it takes the saved
        // column 0.
        for (u32 col = 0; col < 127; ++col) {
          lifted::LoopHead(c, game::kScrollGrid);
          W8(at(r, col), R8(at(r, col + 1)));
        }
        W8(at(r, 127), R8(temp + r));
      }
      break;
    case 3:
      for (u32 r = 0; r < 128; ++r) {
        lifted::LoopHead(c, game::kScrollGrid);
        // The column is stored bottom up, row r at temp + 127 - r, and the loop below reads it
        // with the same index, so each row gets its own point back.
        W8(temp + 127 - r, R8(at(r, 127)));
      }
      // The test comes before the decrement takes effect in the body, so r runs 127 to 0 and the
      // unsigned counter needs no test below 0.
      for (u32 r = 128; r-- > 0;) {
        lifted::LoopHead(c, game::kScrollGrid);
        // Goes right to left, so that each point is read before it is overwritten.
        for (u32 col = 127; col >= 1; --col) {
          lifted::LoopHead(c, game::kScrollGrid);
          W8(at(r, col), R8(at(r, col - 1)));
        }
        W8(at(r, 0), R8(temp + 127 - r));
      }
      break;
    default:
      break;
  }
  CallArgs(c, game::kScrollGrid + 16, game::kFree, {temp});
  CallArgs(c, game::kScrollGrid + 24, game::kFlushCache, {0});
}

// The scroll screen's main routine: a0 = the screen cell.
void F_0023B858(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  // The pulse advances before input is read, with the same bounds and turning rule as in the flip
  // tool.
  const u32 step = R32(cell + kScrollStep);
  if (R8(cell + kScrollFalling) == 0) {
    const u32 level = FloatAdd(R32(cell + kScrollLevel), step);
    if (FloatValue(level) < 128.0f) {
      W32(cell + kScrollLevel, level);
    } else {
      W32(cell + kScrollLevel, Imm(128.0f));
      W8(cell + kScrollFalling, 1);
    }
  } else {
    const u32 level = FloatSub(R32(cell + kScrollLevel), step);
    if (FloatValue(level) > 28.0f) {
      W32(cell + kScrollLevel, level);
    } else {
      W32(cell + kScrollLevel, Imm(28.0f));
      W8(cell + kScrollFalling, 0);
    }
  }
  if (FloatValue(R32(cell + kScrollLevel)) == 28.0f) W8(cell + kScrollLit, 4);
  bool close = false;
  if (Confirm()) {
    // Confirming without having scrolled makes no back-up, so it does not count as an edit.
    if (RS8(cell + 38) != 0) {
      const u32 grid = R32(game::kGridWord);
      // The back-up is made while the grid word points at the snapshot, and so records the
      // unscrolled picture. The word is put back before the snapshot is freed further down.
      W32(game::kGridWord, R32(cell + kScrollSnapshot));
      CallArgs(c, game::kScroll + 8, game::kBackUp, {R32(cell + 24), R32(cell + 28)});
      W32(game::kGridWord, grid);
    }
    PlaySound(c, game::kScroll + 16, 1006);
    close = true;
  } else if (Cancel()) {
    // Copies the whole snapshot back, undoing all the scrolling done since the screen opened,
    // whatever the number of steps.
    BlockMove(c, R32(cell + kScrollSnapshot), R32(game::kGridWord), kBlockBytes, game::kScroll, game::kScroll);
    CallArgs(c, game::kScroll + 24, game::kFlushCache, {0});
    PlaySound(c, game::kScroll + 32, 1003);
    close = true;
  }
  if (close) {
    CallArgs(c, game::kScroll + 88, game::kItemSlots, {R32(cell + 16), 6, 0, 3, kNone, Counted(cell)});
    for (u32 i = 0; i < 4; ++i) {
      lifted::LoopHead(c, game::kScroll);
      W8(R32(cell + kScrollMarkers + 4 * i) + 32, 1);
    }
    // Comes after both uses of the snapshot, for the back-up and for the restore.
    CallArgs(c, game::kScroll + 96, game::kFree, {R32(cell + kScrollSnapshot)});
    W8(cell + 37, 1);
    return;
  }
  // One direction acts per frame, the first that matches in the order up, down, left, right. Its
  // index serves at once as scroll direction, marker number and call site offset, 40 for up
  // through 64 for right, so the four direction bytes must lie side by side in that order.
  for (u32 i = 0; i < 4; ++i) {
    if (!HoldRepeatsAt(game::kUp + i)) continue;  // UP, DOWN, LEFT, RIGHT
    CallArgs(c, game::kScroll + 40 + 8 * i, game::kScrollGrid, {cell + 16, i});
    PlaySound(c, game::kScroll + 72, 1012);
    W8(cell + kScrollLit, i);
    break;
  }
  for (u32 i = 0; i < 4; ++i) {
    lifted::LoopHead(c, game::kScroll);
    // The lit marker gets the pulsing level and the others stay at 28; with 4 all of them pulse
    // together.
    const u32 lit = R8(cell + kScrollLit);
    Set(c, kA0, R32(cell + kScrollMarkers + 4 * i));
    CallFloats(c, game::kScroll + 80, game::kSetLevel, {lit == 4 || lit == i ? R32(cell + kScrollLevel) : Imm(28.0f)});
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00238658, F_00238658, nullptr, 656},
    {0x002388E8, F_002388E8, nullptr, 416},
    {0x00238A88, F_00238A88, nullptr, 976},
    {0x00238E58, F_00238E58, nullptr, 368},
    {0x00238FC8, F_00238FC8, nullptr, 1400},
    {0x00239540, F_00239540, nullptr, 664},
    {0x002397D8, F_002397D8, nullptr, 256},
    {0x002398D8, F_002398D8, nullptr, 440},
    {0x00239A90, F_00239A90, nullptr, 504},
    {0x00239C88, F_00239C88, nullptr, 360},
    {0x00239DF0, F_00239DF0, nullptr, 216},
    {0x00239EC8, F_00239EC8, nullptr, 248},
    {0x00239FC0, F_00239FC0, nullptr, 888},
    {0x0023A338, F_0023A338, nullptr, 520},
    {0x0023A540, F_0023A540, nullptr, 1024},
    {0x0023A940, F_0023A940, nullptr, 616},
    {0x0023ABA8, F_0023ABA8, nullptr, 936},
    {0x0023AF50, F_0023AF50, nullptr, 232},
    {0x0023B038, F_0023B038, nullptr, 352},
    {0x0023B198, F_0023B198, nullptr, 408},
    {0x0023B330, F_0023B330, nullptr, 64},
    {0x0023B370, F_0023B370, nullptr, 1256},
    {0x0023B858, F_0023B858, nullptr, 1000},
};
// clang-format on
