// The animated submenu widgets (guest 0x22b618-0x22e92b): the frame group's closing step; the
// picture overview widget's creator and its fade-in, shown and closing steps; the move starters;
// the grid picker's creator, cursor box, activation, opening, running and closing steps; the
// picture view widget's creator and zoom update, cursor movement and layout, frame border
// placement, off-view bracket update and bracket sprite builder.
//
// How these functions are written:
//  - The frame border placement 0x22d2d0 is written in the per-instruction form: it picks each
//    border slot's placement block through the game's table at 0x436590. Its named addresses are
//    its entry and the eight placement blocks 0x22d358 ... 0x22d46c; the stretch from the entry
//    holds the set-up and the slot loop's head, so the loop's second and later passes charge one
//    unit each at the entry. A table word inside the entry's stretch runs that stretch's step as
//    from its first instruction: the placement starts over from slot 0.
//  - The bracket sprite builder 0x22de78 is written in the per-instruction form over the bracket
//    entries, piece blocks, shared stores (0x22e3d8, 0x22e88c, 0x22e894), creation step and loop
//    test whose addresses are known; its 685 instructions end at 0x22e92c. It builds its sprite
//    record at the base of a 64-byte frame. The corner blocks 0x22df54 and 0x22e39c go on through
//    the stores at 0x22e3d8, the blocks 0x22e0b4 and 0x22e224 store their values themselves, the
//    vertical edges' bottom ends through 0x22e88c, every other block through 0x22e894; a piece's
//    values are held until the stores that take them, so a table word naming a store stretch
//    stores the last piece's values again. The slot loop's release step lies in the entry's
//    stretch: the second and later passes charge one unit each at the entry.
//  - The picture overview's creator 0x22b6a8 builds in a 240-byte frame: the bit layer's stack
//    argument word at its base, the layout template's two records at +16, the square's record at
//    +48, the sprite's at +96, the outline's at +144 and the cursor dot's at +192. Its shown step
//    takes the highlight's rising and falling tests as one choice (a frame that turns the
//    direction does not step it back), as the game's 128-frame cycle shows.
//  - The grid picker's creator 0x22bfa0 builds in a 240-byte frame: the layout template's two
//    rectangles at its base, the square's record at +32, the sprite's at +80, the overlay's at
//    +128 and the cursor box's at +192. The running step's calls stand at entry + 8 (focus panel),
//    + 16 (cancel sound), + 24 (confirm sound), + 32 (panel group selector) and + 40 (the
//    overlay's rectangle as floats).
//  - The picture view's creator 0x22ce38 builds in a 240-byte frame: the copy of the frame
//    rectangle at its base and the zoom at +16, the sprite record (border, picture and cursor
//    sprites in turn) at +32, the square's record at +80, the overlay's at +128 and the marker's
//    at +192. Its loop over the eight border cells charges one unit a pass at its entry.
//  - The cursor layout 0x22d530 samples the five texels under the marker in one loop, charged one
//    unit a pass at its entry.
//  - The bracket update leaves everything as it is when the off-view byte is set while the cursor
//    lies inside the view, which its caller never asks.
//  - Where what the game's code does with a missing cell is not known: the frame group's closing
//    step takes a missing frame cell as closed; the grid picker's fades skip a missing child; the
//    picture view's creator writes no visible
//    byte into an overlay cell the pool could not supply; a border slot or bracket
//    slot of 0 is skipped; a bracket cell that the pool could not supply leaves its slot 0 and no
//    hook words are written; the bracket's pulse reads slot 0's alpha only when slot 0 holds a cell
//    (else it starts from 0).
#include <array>

#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// Cell header.
constexpr u32 kRelease = 2, kStep = 4, kAfterDraw = 8;

// Float bit patterns of the instructions.
constexpr u32 kHalfF = 0x3F000000, kEightF = 0x41000000, kSixteenF = 0x41800000, kSixtyFourF = 0x42800000;

// ---- frame border placement ----

constexpr u32 kBorderBlocks[8] = {0x0022D358, 0x0022D364, 0x0022D388, 0x0022D3AC,
                                  0x0022D3E8, 0x0022D410, 0x0022D444, 0x0022D46C};

bool BorderNamed(u32 t) {
  if (t == game::kViewLayout) return true;
  for (u32 b : kBorderBlocks)
    if (t == b) return true;
  return false;
}

}  // namespace

// The frame border placement: the eight border cells along the frame cell's current rectangle,
// with its alpha.
void F_0022D2D0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  StretchEntry entry;
  u32 at = game::kViewLayout;
  for (bool again = true; again;) {
    again = false;
    entry.Charge(c, game::kViewLayout, kBorderBlocks[0]);
    const u32 f = R32(m + 48);
    const u32 cx = FloatMul(FloatAdd(R32(f + 16), R32(f + 24)), kHalfF);
    const u32 cy = FloatMul(FloatAdd(R32(f + 20), R32(f + 28)), kHalfF);
    const u32 hx = FloatSub(cx, kEightF), hy = FloatSub(cy, kEightF);
    for (u32 t = 0; t < 8 && !again; ++t) {
      if (t != 0) lifted::LoopHead(c, game::kViewLayout);
      const u32 cell = R32(m + 52 + 4 * t);
      if (cell != 0) W32(cell + 48, IntFromFloat(R32(f + 64)));
      const u32 target = R32(game::kBorderTable + 4 * t);
      if (!entry.Jump(target, game::kViewLayout, game::kViewZoom, BorderNamed, at)) {
        lifted::TailCall(c, target);
        return;
      }
      if (at == game::kViewLayout) {
        again = true;
        continue;
      }
      entry.Charge(c, at, NextNamed(at, game::kViewZoom, BorderNamed));
      u32 b = 0;
      while (kBorderBlocks[b] != at) ++b;
      const u32 x0 = R32(f + 16), y0 = R32(f + 20);
      const u32 x1 = FloatSub(R32(f + 24), kSixteenF), y1 = FloatSub(R32(f + 28), kSixteenF);
      const u32 xs[8] = {x0, x1, x0, x1, hx, hx, x0, x1};
      const u32 ys[8] = {y0, y0, y1, y1, y0, y1, hy, hy};
      if (cell != 0) {
        W16(cell + 44, IntFromFloat(xs[b]) * 16);
        W16(cell + 46, IntFromFloat(ys[b]) * 16);
      }
    }
  }
}

// ---- frame group closing step ----

// The frame group's closing step: the band kept on the closing frame; once the frame cell has
// closed, the frame and band cells given back and the group reported closed.
void F_0022B618(lifted::Context& c) {
  const u32 g = Lo(c, kA0);
  const u32 framecell = R32(g + 16);
  if (RS8(g + 33) != 2) return;
  {
    Frame frame(c, 16);
    CallArgs(c, 0x0022B620, game::kAttach22B438, {g});
  }
  if (framecell != 0 && RS8(framecell + 93) != 3) return;
  for (u32 slot : {16u, 20u}) {
    const u32 cell = R32(g + slot);
    if (cell != 0) {
      W8(cell + kRelease, 1);
      W32(g + slot, 0);
    }
  }
  W8(g + 33, 3);
  W32(g + kStep, 0);
}

// ---- grid picker ----

namespace {

constexpr u32 kGridFrameParams = 0x00426148;
constexpr u32 kGridScaleX = 0x00440064, kGridScaleY = 0x00440068;
constexpr u32 kOneF = 0x3F800000, kFifteenF = 0x41700000, kZeroF = 0x00000000;

// The picker's four drawn children and the offsets of their alpha words.
constexpr u32 kGridAlphas[4][2] = {{20, 36}, {24, 48}, {28, 60}, {32, 36}};

}  // namespace

// The grid picker's creator: the main cell from pool 0, its frame group and four drawn children.
void F_0022BFA0(lifted::Context& c) {
  const u32 panel = Lo(c, kA0), index = Lo(c, kA1), second = Lo(c, kA2);
  Frame frame(c, 240);
  const u32 a = frame.Sp(), b = a + 16, square = a + 32, sprite = a + 80, overlay = a + 128, box = a + 192;
  CallSites sites(game::kColourWidget + 8);
  for (u32 k = 0; k < 32; k += 8) W64(a + k, R64(game::kTemplate + k));
  CallArgs(c, sites.Next(), game::kTakeCell, {0});
  const u32 m = Lo(c, kV0);
  if (m == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(m + 0, 0);
  W32(m + 40, panel);
  W32(m + 44, index);
  W32(m + 48, second);
  W32(m + 36, 0);
  W32(m + kStep, game::kGridOpening);
  W32(m + 52, 0xFFFFFFFF);
  CallArgs(c, sites.Next(), game::kFrameGroup, {a, b, kGridFrameParams});
  W32(m + 16, Lo(c, kV0));
  const u32 x0 = IntFromFloat(R32(a + 0)), y0 = IntFromFloat(R32(a + 4));
  const u32 x2 = IntFromFloat(R32(b + 0)), y2 = IntFromFloat(R32(b + 4));
  W16(m + 68, x2);
  W16(m + 70, y2);
  W16(m + 64, x2);
  W16(m + 66, y2);
  W32(square + 0, x0 + 8);
  W32(square + 4, y0 + 8);
  W32(square + 8, x0 + 136);
  W32(square + 12, y0 + 136);
  for (u32 k = 0; k < 16; k += 4) W32(square + k, R32(square + k) << 4);
  W32(square + 16, 0);
  W32(square + 20, 0);
  W32(square + 24, 0);
  W32(square + 32, 1004096);
  CallArgs(c, sites.Next(), game::kRectCell, {5, square});
  W32(m + 20, Lo(c, kV0));
  W64(sprite + 0, R64(game::kGridPicture + 0));
  W64(sprite + 8, R64(game::kGridPicture + 8));
  W64(sprite + 16, R64(game::kGridPicture + 16));
  W32(sprite + 24, R32(game::kGridPicture + 24));
  W16(sprite + 28, x0 * 16 + 128);
  W16(sprite + 30, y0 * 16 + 128);
  W32(sprite + 32, 0);
  W32(sprite + 36, 128);
  W32(sprite + 40, 1004097);
  W8(sprite + 44, 0);
  CallArgs(c, sites.Next(), game::kSpriteCell, {5, sprite});
  W32(m + 24, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kCopyQuadword, {overlay, a});
  W32(overlay + 0, FloatAdd(R32(overlay + 0), kEightF));
  W32(overlay + 4, FloatAdd(R32(overlay + 4), kEightF));
  W32(overlay + 8, FloatSub(R32(overlay + 8), kEightF));
  W32(overlay + 12, FloatSub(R32(overlay + 12), kEightF));
  W32(overlay + 16, 1);
  W32(overlay + 20, 8);
  W32(overlay + 24, 8);
  W32(overlay + 28, 1);
  W32(overlay + 32, 0);
  W32(overlay + 36, 0);
  W32(overlay + 40, 32);
  W32(overlay + 44, 0);
  W32(overlay + 48, 1005000);
  CallArgs(c, sites.Next(), game::kOverlayCell, {5, overlay});
  W32(m + 28, Lo(c, kV0));
  W32(box + 16, 255);
  W32(box + 20, 0);
  W32(box + 28, 1008192);
  CallArgs(c, sites.Next(), game::kKind8, {5, box});
  W32(m + 32, Lo(c, kV0));
  CallArgs(c, sites.Next(), game::kGridBox, {m});
  W8(m + 82, 1);
  W8(m + 80, 0);
  W8(m + 81, 0);
  W16(m + 76, 16);
  W16(m + 78, 0xFFFF);
  W8(m + 83, 0);
  const i32 i = RS32(R32(m + 44));
  const i32 q = i / 16, col = i - 16 * q;
  W32(m + 60, FloatFromInt(static_cast<u32>(q)));
  W32(m + 56, FloatFromInt(static_cast<u32>(col)));
  Set(c, kV0, m);
}

// The grid picker's cursor box around the entry the owner's index word names.
void F_0022C2F0(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const i32 i = RS32(R32(m + 44));
  const u32 x = static_cast<u32>(RS16(m + 68)), y = static_cast<u32>(RS16(m + 70));
  const u32 box = R32(m + 32);
  const i32 q = i / 16, col = i - 16 * q;
  W32(box + 16, x + 8 * static_cast<u32>(col) + 8);
  W32(box + 20, y + 8 * static_cast<u32>(q) + 24);
  W32(box + 24, R32(box + 16) + 6);
  W32(box + 28, y + 8 * static_cast<u32>(q) + 30);
}

// The grid picker's opening step: the children fade in until the frame has opened.
void F_0022C450(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 group = R32(m + 16);
  for (const auto& [slot, alpha] : kGridAlphas) {
    const u32 cell = R32(m + slot);
    if (cell != 0) W32(cell + alpha, R32(cell + alpha) + 16);
  }
  if (RS8(group + 33) != 1) return;
  for (const auto& [slot, alpha] : kGridAlphas) {
    const u32 cell = R32(m + slot);
    if (cell != 0) W32(cell + alpha, 128);
  }
  W8(m + 83, 7);
  W32(m + kStep, game::kGridStep);
}

namespace {

// One axis of a move: the step added, the target not passed.
void MoveAxis(u32 current, u32 step, u32 target) {
  const u32 s = R16(step);
  const u32 n = (R16(current) + s) & 0xFFFF;
  W16(current, n);
  const i32 now = static_cast<i16>(n), goal = RS16(target);
  if ((s & 0x8000) != 0 ? now < goal : goal < now) W16(current, R16(target));
}

// The cursor column and row from the owner's index word.
void CursorFromIndex(u32 m) {
  const i32 i = RS32(R32(m + 44));
  W32(m + 60, FloatFromInt(static_cast<u32>(i / 16)));
  W32(m + 56, FloatFromInt(static_cast<u32>(i % 16)));
}

// The editing state: the cursor moved by the d-pad and the pointer, the entry published, confirm
// and cancel.
void GridEditing(Context& c, u32 m) {
  const u32 panel = R32(m + 40);
  if (RS8(panel + 49) != 1) return;
  i32 i = RS32(R32(m + 44));
  if (RS32(m + 52) == -1) W32(m + 52, static_cast<u32>(i));
  if (R32(m + 36) == 0) {
    CallArgs(c, game::kGridStep + 8, game::kPopUp,
             {static_cast<u32>(RS16(m + 68)), static_cast<u32>(RS16(m + 70)), 144, 160, 0});
    W32(m + 36, Lo(c, kV0));
  }
  const bool skip = R8(m + 81) != 0;
  constexpr u32 kC = 56, kR = 60;
  // The four directions: counter, field, step sign, field kept below 1.0 for the skip, value then.
  struct Direction {
    u32 held, field;
    bool up;
    u32 other, skip_to;
  };
  const Direction directions[4] = {{game::kUp, kR, false, kC, kFifteenF},
                                   {game::kDown, kR, true, kC, kOneF},
                                   {game::kLeft, kC, false, kR, kFifteenF},
                                   {game::kRight, kC, true, kR, kOneF}};
  for (const Direction& d : directions) {
    if (!HoldRepeats(R8(d.held))) continue;
    if (d.up) {
      W32(m + d.field, FloatAdd(R32(m + d.field), kOneF));
      if (!FloatBelow(R32(m + d.field), kSixteenF)) W32(m + d.field, FloatSub(R32(m + d.field), kSixteenF));
    } else {
      W32(m + d.field, FloatSub(R32(m + d.field), kOneF));
      if (FloatBelow(R32(m + d.field), kZeroF)) W32(m + d.field, FloatAdd(R32(m + d.field), kSixteenF));
    }
    if (skip && FloatBelow(R32(m + kR), kOneF) && FloatBelow(R32(m + kC), kOneF)) W32(m + d.field, d.skip_to);
  }
  const u32 work = R32(game::kAuxWord);
  for (const auto& [motion, field, other, scale] :
       {std::array<u32, 4>{72, kC, kR, kGridScaleX}, std::array<u32, 4>{74, kR, kC, kGridScaleY}}) {
    const i32 d = RS16(work + motion);
    if (d == 0) continue;
    W32(m + field, FloatAdd(R32(m + field), FloatMul(FloatFromInt(static_cast<u32>(d)), R32(scale))));
    if (FloatBelow(R32(m + field), kOneF)) {
      if (skip && FloatBelow(R32(m + other), kOneF)) {
        W32(m + field, kOneF);
      } else if (FloatBelow(R32(m + field), kZeroF)) {
        W32(m + field, kZeroF);
      }
    } else if (FloatBelow(kFifteenF, R32(m + field))) {
      W32(m + field, kFifteenF);
    }
  }
  i = static_cast<i32>(IntFromFloat(R32(m + kC)) + 16 * IntFromFloat(R32(m + kR)));
  const bool pressed =
      R8(game::kPadCross) == 1 || R8(game::kPadCircle) == 1 || R8(work + 80) == 1 || R8(work + 81) == 1;
  if (pressed && RS8(m + 82) != 0) {
    if (R8(game::kPadCircle) == 1 || R8(R32(game::kAuxWord) + 81) == 1) {
      if (RS32(m + 52) != -1) i = RS32(m + 52);
      PlaySound(c, game::kGridStep + 16, 1003);
    } else {
      PlaySound(c, game::kGridStep + 24, 1002);
    }
    W32(m + 52, 0xFFFFFFFF);
    const u32 k = RS32(R32(m + 48)) > 0 ? 5 : 0xFFFFFFFF;
    const i32 mode = RS16(m + 76), variant = RS16(m + 78);
    u32 a2 = 1, t0 = 4, t1 = k;
    if (mode == 0) {
      a2 = 0, t0 = 0xFFFFFFFF, t1 = 0xFFFFFFFF;
    } else if (mode == 8 || mode == 9) {
      if (variant == 0) a2 = 0, t0 = 0xFFFFFFFF;
    } else if (mode == 16) {
      a2 = 0, t0 = 0xFFFFFFFF, t1 = variant != 0 ? 5 : 0xFFFFFFFF;
    }
    CallArgs(c, game::kGridStep + 32, game::kItemSlots, {R32(m + 40), 6, a2, 3, t0, t1});
    W8(m + 81, 0);
    W8(m + 83, 7);
  }
  if (RS32(R32(m + 44)) != i) W32(R32(m + 44), static_cast<u32>(i));
}

}  // namespace

// The grid picker's step: the close request, then the shown, editing or moving state, then the
// cursor box.
void F_0022C4E8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  Frame frame(c, 16);
  if (R8(m + 80) != 0) {
    W8(R32(m + 16) + 32, 1);
    W8(m + 83, 2);
    W32(m + kStep, game::kGridClosing);
  }
  const i32 state = RS8(m + 83);
  if (state == 1) {
    GridEditing(c, m);
  } else if (state == 6) {
    MoveAxis(m + 68, m + 72, m + 64);
    MoveAxis(m + 70, m + 74, m + 66);
    const u32 group = R32(m + 16);
    W16(group + 28, R16(m + 68));
    W16(group + 30, R16(m + 70));
    CursorFromIndex(m);
    const u32 x = static_cast<u32>(RS16(m + 68)), y = static_cast<u32>(RS16(m + 70));
    const u32 square = R32(m + 20), picture = R32(m + 24);
    W32(square + 16, x + 8);
    W32(square + 20, y + 24);
    W32(square + 24, x + 136);
    W32(square + 28, y + 152);
    W16(picture + 44, (x + 8) * 16);
    W16(picture + 46, (y + 24) * 16);
    CallArgs(c, game::kGridStep + 40, game::kToFloats, {R32(m + 28) + 16, square + 16});
    for (u32 k = 16; k <= 28; k += 4) W32(square + k, R32(square + k) << 4);
    if (R32(m + 68) == R32(m + 64)) W8(m + 83, 7);
  } else {
    const u32 focus = R32(m + 36);
    if (focus != 0) {
      W8(focus + 58, 1);
      W32(m + 36, 0);
    }
    if (RS8(m + 83) == 7) CursorFromIndex(m);
  }
  frame.Leave();
  Set(c, kA0, m);
  lifted::TailCall(c, game::kGridBox);
}

// The grid picker's closing step: fade out, then release the children once the frame has closed.
void F_0022CD30(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  for (const auto& [slot, alpha] : kGridAlphas) {
    const u32 cell = R32(m + slot);
    if (cell != 0) W32(cell + alpha, R32(cell + alpha) - 25);
  }
  if (RS8(R32(m + 16) + 33) != 3) return;
  for (u32 slot = 16; slot <= 32; slot += 4) {
    const u32 cell = R32(m + slot);
    if (cell != 0) {
      W8(cell + kRelease, 1);
      W32(m + slot, 0);
    }
  }
  W8(m + 83, 3);
  W32(m + kStep, 0);
}

// ---- picture overview widget ----

namespace {

constexpr u32 kOverviewFrameParams = 0x00426168;
constexpr u32 kHighlightLow = 0x804010, kHighlightHigh = 0xFF8010, kHighlightStep = 0x20100;

// The overview's four faded children and the offsets of their alpha words.
constexpr u32 kOverviewAlphas[4][2] = {{36, 36}, {40, 48}, {44, 36}, {48, 36}};

}  // namespace

// The picture overview widget's creator: the main cell from pool 0, its frame group and five
// children.
void F_0022B6A8(lifted::Context& c) {
  const u32 view = Lo(c, kA0), origin = Lo(c, kA1), column = Lo(c, kA2), row = Lo(c, kA3);
  Frame frame(c, 240);
  const u32 args = frame.Sp(), start = args + 16, end = args + 32, square = args + 48, sprite = args + 96,
            outline = args + 144, dot = args + 192;
  CallSites sites(game::kOverviewCreate + 8);
  for (u32 k = 0; k < 32; k += 8) W64(start + k, R64(game::kOverviewTemplate + k));
  CallArgs(c, sites.Next(), game::kTakeCell, {0});
  const u32 m = Lo(c, kV0);
  if (m == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(m + 0, 0);
  W32(m + 16, 0);
  W32(m + 20, 0);
  W32(m + kStep, game::kOverviewFading);
  W32(m + 28, 128);
  W32(m + 24, 128);
  CallArgs(c, sites.Next(), game::kFrameGroup, {start, end, kOverviewFrameParams});
  W32(m + 32, Lo(c, kV0));
  const u32 x = IntFromFloat(R32(start + 0)), y = IntFromFloat(R32(start + 4));
  W32(m + 56, view);
  W32(m + 60, origin);
  W32(m + 64, column);
  W32(m + 68, row);
  W32(square + 0, x + 8);
  W32(square + 4, y + 8);
  W32(square + 8, x + 136);
  W32(square + 12, y + 136);
  for (u32 k = 0; k < 16; k += 4) W32(square + k, R32(square + k) << 4);
  W32(square + 16, 0);
  W32(square + 20, 0);
  W32(square + 24, 0);
  W32(square + 32, 1004096);
  CallArgs(c, sites.Next(), game::kRectCell, {5, square});
  W32(m + 36, Lo(c, kV0));
  W64(sprite + 0, R64(game::kOverviewPicture + 0));
  W64(sprite + 8, R64(game::kOverviewPicture + 8));
  W64(sprite + 16, R64(game::kOverviewPicture + 16));
  W32(sprite + 24, R32(game::kOverviewPicture + 24));
  W16(sprite + 28, x * 16 + 128);
  W16(sprite + 30, y * 16 + 128);
  W32(sprite + 32, 0);
  W32(sprite + 36, 128);
  W32(sprite + 40, 1004097);
  W8(sprite + 44, 0);
  CallArgs(c, sites.Next(), game::kSpriteCell, {5, sprite});
  W32(m + 40, Lo(c, kV0));
  const u32 left = x + R32(origin + 0) + 8, top = y + R32(origin + 4) + 8;
  W32(outline + 0, left);
  W32(outline + 4, top);
  W32(outline + 8, left + R32(origin + 8));
  W32(outline + 12, top + R32(origin + 12));
  W32(outline + 16, 255);
  W32(outline + 20, 0);
  W32(outline + 28, 1004098);
  CallArgs(c, sites.Next(), game::kKind8, {5, outline});
  W32(m + 44, Lo(c, kV0));
  W8(m + 90, 0);
  W32(m + 72, kHighlightLow);
  W32(dot + 0, (x + R32(column) + 8) * 16);
  W32(dot + 4, (y + R32(row) + 8) * 16);
  W32(dot + 8, R32(dot + 0) + 16);
  W32(dot + 12, R32(dot + 4) + 16);
  W32(dot + 16, 0);
  W32(dot + 20, 0);
  W32(dot + 24, R32(m + 72));
  W32(dot + 32, 1004099);
  CallArgs(c, sites.Next(), game::kRectCell, {5, dot});
  W32(m + 48, Lo(c, kV0));
  W32(args + 0, 1);
  CallArgs(c, sites.Next(), game::kMakeBitmap, {5, R32(game::kBitBufferWord), m + 16, x + 8, y + 8, 128, 128, 1});
  W32(m + 52, Lo(c, kV0));
  W8(m + 88, 0);
  W8(m + 89, 0);
  const u32 ex = IntFromFloat(R32(end + 0)), ey = IntFromFloat(R32(end + 4));
  W16(m + 76, ex);
  W16(m + 78, ey);
  W16(m + 80, ex);
  W16(m + 82, ey);
  Set(c, kV0, m);
}

// The picture overview's fade-in step, until the frame has opened.
void F_0022BAD8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  for (const auto& [slot, alpha] : kOverviewAlphas) {
    const u32 cell = R32(m + slot);
    if (cell != 0) W32(cell + alpha, R32(cell + alpha) + 16);
  }
  if (RS8(R32(m + 32) + 33) != 1) return;
  for (const auto& [slot, alpha] : kOverviewAlphas) {
    const u32 cell = R32(m + slot);
    if (cell != 0) W32(cell + alpha, 128);
  }
  W8(m + 89, 1);
  W32(m + kStep, game::kOverviewShown);
}

// The picture overview's shown step: the close request, the move, the pulsing highlight, the view
// outline and the cursor dot.
void F_0022BB70(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  const u32 group = R32(m + 32);
  if (R8(m + 88) != 0) {
    W8(group + 32, 1);
    W8(m + 89, 2);
    W32(m + kStep, game::kOverviewClosing);
  }
  const u32 square = R32(m + 36), picture = R32(m + 40), outline = R32(m + 44), dot = R32(m + 48);
  if (RS8(m + 89) == 6) {
    MoveAxis(m + 80, m + 84, m + 76);
    MoveAxis(m + 82, m + 86, m + 78);
    W16(group + 28, R16(m + 80));
    W16(group + 30, R16(m + 82));
    const u32 x = static_cast<u32>(RS16(m + 80)), y = static_cast<u32>(RS16(m + 82));
    W32(square + 16, x * 16 + 128);
    W32(square + 20, y * 16 + 384);
    W32(square + 24, x * 16 + 2176);
    W32(square + 28, y * 16 + 2432);
    W16(picture + 44, x * 16 + 128);
    W16(picture + 46, y * 16 + 384);
    const u32 layer = R32(m + 52);
    W32(layer + 28, x + 8);
    W32(layer + 32, y + 24);
    if (R32(m + 76) == R32(m + 80)) W8(m + 89, 1);
  }
  const i32 colour = RS32(m + 72);
  if (R8(m + 90) != 0) {
    const i32 up = colour + static_cast<i32>(kHighlightStep);
    if (up < static_cast<i32>(kHighlightHigh + 1)) {
      W32(m + 72, static_cast<u32>(up));
    } else {
      W32(m + 72, kHighlightHigh);
      W8(m + 90, 0);
    }
  } else {
    const i32 down = colour - static_cast<i32>(kHighlightStep);
    if (down < static_cast<i32>(kHighlightLow)) {
      W32(m + 72, kHighlightLow);
      W8(m + 90, 1);
    } else {
      W32(m + 72, static_cast<u32>(down));
    }
  }
  const u32 px = static_cast<u32>(RS16(picture + 44) >> 4), py = static_cast<u32>(RS16(picture + 46) >> 4);
  const u32 origin = R32(m + 60);
  const u32 c0 = R32(origin + 0), r0 = R32(origin + 4), cols = R32(origin + 8), rows = R32(origin + 12);
  W32(outline + 16, px + c0);
  W32(outline + 20, py + r0);
  W32(outline + 24, px + c0 + cols);
  W32(outline + 28, py + r0 + rows);
  W32(outline + 32, R32(m + 72));
  W8(outline + 3, cols == c0 + 128 ? 0 : 1);
  const bool off_view = R8(R32(m + 56) + 155) != 0;
  W8(dot + 3, off_view ? 0 : 1);
  if (!off_view) {
    const u32 left = static_cast<u32>(RS16(picture + 44)) + R32(R32(m + 64)) * 16;
    W32(dot + 16, left);
    W32(dot + 24, left + 16);
    const u32 top = static_cast<u32>(RS16(picture + 46)) + R32(R32(m + 68)) * 16;
    W32(dot + 20, top);
    W32(dot + 28, top + 16);
    W32(dot + 40, R32(m + 72));
  }
}

// The picture overview's closing step: fade out, then release the children once the frame has
// closed.
void F_0022BE88(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  for (const auto& [slot, alpha] : kOverviewAlphas) {
    const u32 cell = R32(m + slot);
    if (cell == 0) continue;
    const i32 a = RS32(cell + alpha) - 25;
    W32(cell + alpha, a < 0 ? 0 : static_cast<u32>(a));
  }
  if (RS8(R32(m + 32) + 33) != 3) return;
  for (u32 slot = 32; slot <= 52; slot += 4) {
    const u32 cell = R32(m + slot);
    if (cell != 0) {
      W8(cell + kRelease, 1);
      W32(m + slot, 0);
    }
  }
  W8(m + 89, 3);
  W32(m + kStep, 0);
}

// ---- move starters and the grid picker's activation ----

namespace {

// A move of distance (dx, dy) from the current position at +current: target and steps of a
// twelfth; the state byte set to 6 between the two steps (and the grid picker's confirm flag
// cleared there).
void StartMove(u32 m, u32 dx, u32 dy, u32 target, u32 current, u32 step, u32 state, bool grid) {
  const u32 x = R16(m + current), y = R16(m + current + 2);
  const u32 tx = dx + x, ty = dy + y;
  W16(m + target, tx);
  W16(m + target + 2, ty);
  W16(m + step, static_cast<u32>((static_cast<i16>(tx) - static_cast<i16>(x)) / 12));
  W8(m + state, 6);
  if (grid) W8(m + 82, 0);
  W16(m + step + 2, static_cast<u32>((static_cast<i16>(ty) - static_cast<i16>(y)) / 12));
}

}  // namespace

// The picture overview's move starter.
void F_0022BA60(lifted::Context& c) { StartMove(Lo(c, kA0), Lo(c, kA1), Lo(c, kA2), 76, 80, 84, 89, false); }

// The grid picker's move starter: confirm disabled and the focus panel closed.
void F_0022C3B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  StartMove(m, Lo(c, kA1), Lo(c, kA2), 64, 68, 72, 83, true);
  const u32 focus = R32(m + 36);
  if (focus != 0) {
    W8(focus + 58, 1);
    W32(m + 36, 0);
  }
}

// The grid picker's activation: the editing state with its prompt, and the panel group's prompt
// reset when confirming is enabled.
void F_0022C368(lifted::Context& c) {
  const u32 m = Lo(c, kA0);
  W8(m + 83, 1);
  W16(m + 76, Lo(c, kA1));
  W16(m + 78, Lo(c, kA2));
  W8(m + 81, Lo(c, kA3));
  W32(m + 52, 0xFFFFFFFF);
  W8(m + 82, Lo(c, kT0));
  if (c.gpr[kT0] == 0) return;
  Frame frame(c, 16);
  CallArgs(c, 0x0022C370, game::kItemSlots, {R32(m + 40), 0xFFFFFFFF, 0, 3, 0xFFFFFFFF, 0xFFFFFFFF});
}

// ---- picture view widget ----

namespace {

constexpr u64 kPictureTex0 = 0x80079385DD309FD0ull;
constexpr u32 kTwoFiftySixF = 0x43800000, kOneTwentyEightF = 0x43000000;

// The first 28 bytes of sprite row n (TEX0, size and texel rectangle) into the record at rec.
void CopySpriteRow(u32 rec, u32 n) {
  const u32 row = game::kSpriteRows + 32 * n;
  W64(rec + 0, R64(row + 0));
  W64(rec + 8, R64(row + 8));
  W64(rec + 16, R64(row + 16));
  W32(rec + 24, R32(row + 24));
}

}  // namespace

// The picture view widget's creator: the main cell from pool 1 and its fourteen children, laid
// out once.
void F_0022CE38(lifted::Context& c) {
  const u32 origin = Lo(c, kA0), column = Lo(c, kA1), row = Lo(c, kA2), zoom = Lo(c, kA3), mode = Lo(c, kT0);
  Frame frame(c, 240);
  const u32 rect = frame.Sp(), sprite = rect + 32, square = rect + 80, overlay = rect + 128, box = rect + 192;
  CallSites sites(game::kPictureViewMake + 8);
  W64(rect + 0, R64(game::kViewFrameRect + 0));
  W64(rect + 8, R64(game::kViewFrameRect + 8));
  W32(rect + 16, zoom);
  CallArgs(c, sites.Next(), game::kTakeCell, {1});
  const u32 m = Lo(c, kV0);
  if (m == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(m + 0, 0);
  W32(m + 128, origin);
  W32(m + 132, column);
  W32(m + 136, row);
  W32(m + 124, 0);
  W32(m + kStep, game::kViewFadeIn);
  const bool low_zoom = static_cast<i32>(zoom) < 3;
  CallArgs(c, sites.Next(), game::kCopyQuadword, {m + 32, rect});
  W32(m + 16, FloatAdd(R32(rect + 0), kSixteenF));
  W32(m + 20, FloatAdd(R32(rect + 4), kSixteenF));
  W32(m + 28, FloatAdd(R32(m + 20), kTwoFiftySixF));
  W32(m + 24, FloatAdd(R32(m + 16), kTwoFiftySixF));
  CallArgs(c, sites.Next(), game::kFrameCell, {0, rect, 0});
  W32(m + 48, Lo(c, kV0));
  const u32 border_site = sites.Next();
  for (u32 i = 0; i < 8; ++i) {
    lifted::LoopHead(c, game::kPictureViewMake);
    CopySpriteRow(sprite, 26 + i);
    W16(sprite + 28, 0);
    W16(sprite + 30, 0);
    W32(sprite + 32, 0);
    W32(sprite + 36, 210);
    W32(sprite + 40, 1004097);
    W8(sprite + 44, 0);
    CallArgs(c, border_site, game::kSpriteCell, {3, sprite});
    W32(m + 52 + 4 * i, Lo(c, kV0));
  }
  W32(square + 0, IntFromFloat(R32(m + 16)) * 16);
  W32(square + 4, IntFromFloat(R32(m + 20)) * 16);
  W32(square + 8, IntFromFloat(R32(m + 24)) * 16);
  W32(square + 12, IntFromFloat(R32(m + 28)) * 16);
  W32(square + 16, 0);
  W32(square + 20, 0);
  W32(square + 24, 0);
  W32(square + 32, 1004096);
  CallArgs(c, sites.Next(), game::kRectCell, {5, square});
  W32(m + 104, Lo(c, kV0));
  W64(sprite + 0, kPictureTex0);
  W16(sprite + 8, 4096);
  W16(sprite + 10, 4096);
  for (u32 k = 0; k < 4; ++k) W32(sprite + 12 + 4 * k, R32(origin + 4 * k));
  W16(sprite + 28, IntFromFloat(R32(rect + 0)) * 16 + 256);
  W16(sprite + 30, IntFromFloat(R32(rect + 4)) * 16 + 256);
  W32(sprite + 32, 0);
  W32(sprite + 36, 128);
  W32(sprite + 40, 1004097);
  W8(sprite + 44, 0);
  CallArgs(c, sites.Next(), game::kSpriteCell, {5, sprite});
  W32(m + 108, Lo(c, kV0));
  for (u32 k = 0; k < 4; ++k) W32(overlay + 4 * k, R32(m + 16 + 4 * k));
  W32(overlay + 16, mode);
  W32(overlay + 20, 2);
  W32(overlay + 24, 2);
  W32(overlay + 28, zoom);
  W32(overlay + 32, 0);
  W32(overlay + 36, 0);
  W32(overlay + 40, 32);
  W32(overlay + 44, 128);
  W32(overlay + 48, 1004100);
  CallArgs(c, sites.Next(), game::kOverlayCell, {5, overlay});
  const u32 overlay_cell = Lo(c, kV0);
  W32(m + 112, overlay_cell);
  if (overlay_cell != 0 && (mode == 0 || (mode == 1 && low_zoom))) W8(overlay_cell + 3, 0);
  W32(box + 16, 255);
  W32(box + 20, 128);
  W32(box + 28, 1008192);
  CallArgs(c, sites.Next(), game::kKind8, {5, box});
  W32(m + 116, Lo(c, kV0));
  W8(m + 159, 0);
  W8(m + 158, 0);
  W8(m + 160, 0);
  W32(m + 140, FloatAdd(R32(m + 16), kOneTwentyEightF));
  W32(m + 144, FloatAdd(R32(m + 20), kOneTwentyEightF));
  CopySpriteRow(sprite, 45);
  W32(sprite + 32, 128);
  W32(sprite + 36, 210);
  W32(sprite + 40, 1008193);
  W8(sprite + 44, 0);
  CallArgs(c, sites.Next(), game::kSpriteCell, {5, sprite});
  W32(m + 120, Lo(c, kV0));
  for (u32 slot : {100u, 96u, 92u, 88u, 84u}) W32(m + slot, 0);
  for (u32 b : {157u, 153u, 154u, 155u}) W8(m + b, 0);
  W32(m + 148, kHalfF);
  W8(m + 152, 0xFF);
  CallArgs(c, sites.Next(), game::kViewCursor, {m});
  Set(c, kV0, m);
}

// The picture view's zoom update: the overlay's zoom and the cursor position at the cursor's
// texel under the new zoom.
void F_0022D4B8(lifted::Context& c) {
  const u32 m = Lo(c, kA0), zoom = Lo(c, kA1);
  const u32 overlay = R32(m + 112);
  W32(overlay + 44, zoom);
  const u32 dx = (R32(R32(m + 132)) - R32(R32(m + 128) + 0)) * zoom * R32(overlay + 36);
  W32(m + 140, FloatAdd(R32(m + 16), FloatFromInt(dx)));
  const u32 dy = (R32(R32(m + 136)) - R32(R32(m + 128) + 4)) * zoom * R32(overlay + 40);
  W32(m + 144, FloatAdd(R32(m + 20), FloatFromInt(dy)));
}

// ---- picture view cursor and layout ----

namespace {

constexpr u32 kTwoF = 0x40000000, kTwelveF = 0x41400000;

// The colour word of texel (column, row) of the picture, through the three reads of its index.
u32 SampleTexel(Context& c, u32 entry, i32 column, i32 row) {
  CallArgs(c, entry + 8, game::kGridGet, {static_cast<u32>(column), static_cast<u32>(row)});
  const u32 index = Lo(c, kV0);
  CallArgs(c, entry + 16, game::kGridGet, {static_cast<u32>(column), static_cast<u32>(row)});
  const u32 bit3 = Lo(c, kV0) & 8;
  CallArgs(c, entry + 24, game::kGridGet, {static_cast<u32>(column), static_cast<u32>(row)});
  const u32 bit4 = Lo(c, kV0) & 16;
  const u32 palette = R32(game::kPaletteWord);
  return R32(palette + 4 * (index + bit3) - (bit4 != 0 ? 32 : 0));
}

}  // namespace

// The picture view's cursor movement and layout: the cursor moved by the pointer and the d-pad
// and kept in the frame, its texel handed to the owner, the texel marker and cursor sprite
// placed, the bracket updated and one of the two shown.
void F_0022D530(lifted::Context& c) {
  const u32 p = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 overlay = R32(p + 112), marker = R32(p + 116), sprite = R32(p + 120);
  const u32 work = R32(game::kAuxWord);
  const i32 zoom = RS32(overlay + 44);
  const i32 tw = zoom * RS32(overlay + 36), th = zoom * RS32(overlay + 40);
  if (RS8(p + 154) != 0) {
    const u32 speed = R32(p + 148);
    W32(p + 140, FloatAdd(R32(p + 140), FloatMul(speed, FloatFromInt(static_cast<u32>(RS16(work + 72))))));
    W32(p + 144, FloatAdd(R32(p + 144), FloatMul(speed, FloatFromInt(static_cast<u32>(RS16(work + 74))))));
    if (R8(p + 155) != 0) {
      if (R8(game::kUp) != 0) W32(p + 144, FloatSub(R32(p + 144), kTwoF));
      if (R8(game::kDown) != 0) W32(p + 144, FloatAdd(R32(p + 144), kTwoF));
      if (R8(game::kLeft) != 0) W32(p + 140, FloatSub(R32(p + 140), kTwoF));
      if (R8(game::kRight) != 0) W32(p + 140, FloatAdd(R32(p + 140), kTwoF));
    } else {
      W8(p + 159, 0);
      if (R8(game::kUp) != 0) W8(p + 159, 1);
      if (R8(game::kDown) != 0) W8(p + 159, R8(p + 159) | 4);
      if (R8(game::kLeft) != 0) W8(p + 159, R8(p + 159) | 2);
      if (R8(game::kRight) != 0) W8(p + 159, R8(p + 159) | 8);
      const u32 bits = R8(p + 159);
      if (RS8(p + 158) == RS8(p + 159) && R8(p + 160) != 0 && zoom != 1) {
        W8(p + 160, R8(p + 160) + 1);
        if (RS8(p + 160) >= zoom) W8(p + 160, 0);
      } else {
        W8(p + 160, 1);
        const u32 step = FloatMul(FloatFromInt(static_cast<u32>(zoom)), kTwoF);
        if ((bits & 1) != 0) W32(p + 144, FloatSub(R32(p + 144), step));
        if ((bits & 4) != 0) W32(p + 144, FloatAdd(R32(p + 144), step));
        if ((bits & 2) != 0) W32(p + 140, FloatSub(R32(p + 140), step));
        if ((bits & 8) != 0) W32(p + 140, FloatAdd(R32(p + 140), step));
      }
      W8(p + 158, bits);
    }
    for (const auto& [field, low, high] : {std::array<u32, 3>{144, 36, 44}, std::array<u32, 3>{140, 32, 40}}) {
      const float v = FloatValue(R32(p + field));
      const u32 bound_high = FloatSub(R32(p + high), kTwelveF);
      if (FloatValue(R32(p + low)) > v) {
        W32(p + field, R32(p + low));
      } else if (v > FloatValue(bound_high)) {
        W32(p + field, bound_high);
      }
    }
  }
  const u32 x = R32(p + 140), y = R32(p + 144);
  W16(sprite + 46, IntFromFloat(y) * 16);
  W16(sprite + 44, IntFromFloat(x) * 16);
  const u32 origin = R32(p + 128);
  const u32 column = IntFromFloat(FloatAdd(FloatDiv(FloatSub(x, R32(p + 16)), FloatFromInt(static_cast<u32>(tw))),
                                           FloatFromInt(R32(origin + 0))));
  W32(R32(p + 132), column);
  const u32 row = IntFromFloat(FloatAdd(FloatDiv(FloatSub(y, R32(p + 20)), FloatFromInt(static_cast<u32>(th))),
                                        FloatFromInt(R32(origin + 4))));
  W32(R32(p + 136), row);
  const float fx = FloatValue(x), fy = FloatValue(y);
  const bool inside = fx >= FloatValue(R32(p + 16)) && fx < FloatValue(R32(p + 24)) &&
                      fy >= FloatValue(R32(p + 20)) && fy < FloatValue(R32(p + 28));
  if (inside) {
    W8(p + 155, 0);
    const i32 col = RS32(R32(p + 132)), rw = RS32(R32(p + 136));
    const u32 left = IntFromFloat(R32(p + 16)) +
                     static_cast<u32>(zoom) * static_cast<u32>(col - RS32(origin + 0)) * R32(overlay + 36);
    const u32 top = IntFromFloat(R32(p + 20)) +
                    R32(overlay + 40) * (static_cast<u32>(rw - RS32(origin + 4)) * static_cast<u32>(zoom));
    W32(marker + 16, left);
    W32(marker + 20, top);
    W32(marker + 24, left + static_cast<u32>(tw) - 2);
    W32(marker + 28, top + static_cast<u32>(th) - 2);
    if (zoom == 1) {
      W32(marker + 24, left + static_cast<u32>(tw) - 1);
      W32(marker + 28, top + static_cast<u32>(th) - 1);
    }
    if (RS32(overlay + 32) == 1 && zoom > 3) {
      W32(marker + 32, 224);
    } else {
      const i32 texels[5][2] = {{col, rw},
                                {col, rw > 0 ? rw - 1 : rw},
                                {col, rw < 127 ? rw + 1 : rw},
                                {col > 0 ? col - 1 : col, rw},
                                {col < 127 ? col + 1 : col, rw}};
      u32 red = 0, green = 0, blue = 0;
      for (const auto& [tc, tr] : texels) {
        lifted::LoopHead(c, game::kViewCursor);
        const u32 colour = SampleTexel(c, game::kViewCursor, tc, tr);
        red += colour & 0xFF;
        green += (colour >> 8) & 0xFF;
        blue += (colour >> 16) & 0xFF;
      }
      const bool light = static_cast<i32>(red >> 2) > 127 && static_cast<i32>(green >> 2) > 127 &&
                         static_cast<i32>(blue >> 2) > 127;
      W32(marker + 32, light ? 32 : 224);
    }
  } else {
    W8(p + 155, 1);
    const u32 left = IntFromFloat(x), top = IntFromFloat(y);
    W32(marker + 16, left);
    W32(marker + 20, top);
    W32(marker + 24, static_cast<u32>(tw) + left - 1);
    W32(marker + 28, top + static_cast<u32>(th) - 1);
  }
  CallArgs(c, game::kViewCursor + 32, game::kBracketUpdate, {p + 16});
  W8(sprite + 3, R8(p + 155));
  W8(marker + 3, 1 - R8(p + 155));
}

// ---- off-view bracket ----

namespace {

constexpr u32 kCornerEntries[4] = {0x0022DF34, 0x0022E094, 0x0022E204, 0x0022E37C};
constexpr u32 kCornerTables[4] = {0x004365D0, 0x004365F0, 0x00436610, 0x00436630};
constexpr u32 kEdgeEntries[4] = {0x0022E4F0, 0x0022E5DC, 0x0022E6C8, 0x0022E7AC};
constexpr u32 kStores88C = 0x0022E88C;
constexpr u64 kBracketTex0 = 0x8007910621312BB0ull;
constexpr u32 kBracketColour = 0xBA8038, kBracketDepth = 1004100;
// Bracket element offsets.
constexpr u32 kX0 = 16, kY0 = 20, kX1 = 24, kY1 = 28, kSlots = 68, kKind = 136;

// A piece block: its sizes (1/16 pixel), texels, the element fields and offsets of its position
// (pixels) and the store path it takes to the creation step.
enum class Path : u8 { kOwn, k3D8, k894, k88C };
struct Piece {
  u32 at;
  u16 w, h;
  u32 u0, v0, u1, v1;
  u32 xf;
  i32 dx;
  u32 yf;
  i32 dy;
  Path path;
};
// The corners' pieces in address order, one for each slot.
constexpr Piece kCornerPieces[4][5] = {
    {
        {0x0022DF54, 384, 384, 120, 144, 144, 168, kX0, -4, kY0, -4, Path::k3D8},
        {0x0022DF94, 512, 384, 136, 192, 152, 216, kX0, 20, kY0, -4, Path::k894},
        {0x0022DFD4, 256, 384, 152, 192, 168, 216, kX0, 52, kY0, -4, Path::k894},
        {0x0022E014, 384, 512, 96, 160, 120, 176, kX0, -4, kY0, 20, Path::k894},
        {0x0022E054, 384, 256, 96, 176, 120, 192, kX0, -4, kY0, 52, Path::k894},
    },
    {
        {0x0022E0B4, 384, 384, 144, 144, 168, 168, kX1, -20, kY0, -4, Path::kOwn},
        {0x0022E104, 512, 384, 136, 192, 152, 216, kX1, -52, kY0, -4, Path::k894},
        {0x0022E144, 256, 384, 120, 192, 136, 216, kX1, -68, kY0, -4, Path::k894},
        {0x0022E184, 384, 512, 96, 160, 120, 176, kX1, -20, kY0, 20, Path::k894},
        {0x0022E1C4, 384, 256, 96, 176, 120, 192, kX1, -20, kY0, 52, Path::k894},
    },
    {
        {0x0022E224, 384, 384, 120, 168, 144, 192, kX0, -4, kY1, -20, Path::kOwn},
        {0x0022E27C, 512, 384, 136, 192, 152, 216, kX0, 20, kY1, -20, Path::k894},
        {0x0022E2BC, 256, 384, 152, 192, 168, 216, kX0, 52, kY1, -20, Path::k894},
        {0x0022E2FC, 384, 512, 96, 160, 120, 176, kX0, -4, kY1, -52, Path::k894},
        {0x0022E33C, 384, 256, 96, 144, 120, 160, kX0, -4, kY1, -68, Path::k894},
    },
    {
        {0x0022E39C, 384, 384, 144, 168, 168, 192, kX1, -20, kY1, -20, Path::k3D8},
        {0x0022E3F0, 512, 384, 136, 192, 152, 216, kX1, -52, kY1, -20, Path::k894},
        {0x0022E430, 256, 384, 120, 192, 136, 216, kX1, -68, kY1, -20, Path::k894},
        {0x0022E470, 384, 512, 96, 160, 120, 176, kX1, -20, kY1, -52, Path::k894},
        {0x0022E4B0, 384, 256, 96, 144, 120, 160, kX1, -20, kY1, -68, Path::k894},
    },
};
// The edges' pieces for slots 0, 1 and 2, the blocks an edge entry branches to.
constexpr Piece kEdgePieces[4][3] = {
    {
        {0x0022E528, 256, 384, 120, 192, 136, 216, kX0, 60, kY0, -4, Path::k894},
        {0x0022E564, 2176, 384, 136, 192, 152, 216, kX0, 76, kY0, -4, Path::k894},
        {0x0022E5A0, 256, 384, 152, 192, 168, 216, kX1, -76, kY0, -4, Path::k894},
    },
    {
        {0x0022E614, 256, 384, 120, 192, 136, 216, kX0, 60, kY1, -20, Path::k894},
        {0x0022E650, 2176, 384, 136, 192, 152, 216, kX0, 76, kY1, -20, Path::k894},
        {0x0022E68C, 256, 384, 152, 192, 168, 216, kX1, -76, kY1, -20, Path::k894},
    },
    {
        {0x0022E700, 384, 256, 96, 144, 120, 160, kX0, -4, kY0, 60, Path::k894},
        {0x0022E73C, 384, 2176, 96, 160, 120, 176, kX0, -4, kY0, 76, Path::k894},
        {0x0022E778, 384, 256, 96, 176, 120, 192, kX0, -4, kY1, -76, Path::k88C},
    },
    {
        {0x0022E7E4, 384, 256, 96, 144, 120, 160, kX1, -20, kY0, 60, Path::k894},
        {0x0022E820, 384, 2176, 96, 160, 120, 176, kX1, -20, kY0, 76, Path::k894},
        {0x0022E85C, 384, 256, 96, 176, 120, 192, kX1, -20, kY1, -76, Path::k88C},
    },
};

bool BracketNamed(u32 t) {
  if (t == game::kBracketBuild || t == game::kStores3D8 || t == kStores88C || t == game::kStores894 ||
      t == game::kCreate22E8B0 || t == game::kLoopTest)
    return true;
  for (u32 i = 0; i < 4; ++i)
    if (t == kCornerEntries[i] || t == kEdgeEntries[i]) return true;
  for (const auto& corner : kCornerPieces)
    for (const Piece& p : corner)
      if (t == p.at) return true;
  for (const auto& edge : kEdgePieces)
    for (const Piece& p : edge)
      if (t == p.at) return true;
  return false;
}

// The piece's values as they go into the sprite record at rec.
struct PieceValues {
  u32 w = 0, h = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0, x = 0, y = 0;
  void Store(u32 rec) const {
    W16(rec + 8, w);
    W16(rec + 28, x);
    W16(rec + 30, y);
    W16(rec + 10, h);
    W32(rec + 12, u0);
    W32(rec + 16, v0);
    W32(rec + 20, u1);
    W32(rec + 24, v1);
  }
};

}  // namespace

// The bracket sprite builder: the old bracket cells released and up to five new sprite cells
// made for the element's bracket kind, through the kind and corner tables.
void F_0022DE78(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 rec = frame.Sp();
  StretchEntry entry;
  u32 at = game::kBracketBuild, slot = 0, stop = 0;
  bool from_start = true;
  PieceValues v;
  for (;;) {
    if (at == game::kBracketBuild) {
      if (from_start) {
        entry.Charge(c, game::kBracketBuild, kCornerEntries[0]);
        W64(rec + 0, kBracketTex0);
        W32(rec + 32, 128);
        W32(rec + 36, kBracketColour);
        W32(rec + 40, kBracketDepth);
        W8(rec + 44, 0);
        stop = 0;
        slot = 0;
        from_start = false;
      } else {
        lifted::LoopHead(c, game::kBracketBuild);
      }
      const u32 word = e + kSlots + 4 * slot;
      const u32 old = R32(word);
      if (old != 0) {
        W8(old + kRelease, 1);
        W32(word, 0);
      }
      const i32 kind = RS8(e + kKind);
      if (kind < 0 || kind > 7) {
        at = game::kCreate22E8B0;
        continue;
      }
      const u32 target = R32(game::kKindTable4365B0 + 4 * static_cast<u32>(kind));
      if (!entry.Jump(target, game::kBracketBuild, game::kBracketEnd, BracketNamed, at)) {
        frame.Leave();
        lifted::TailCall(c, target);
        return;
      }
      if (at == game::kBracketBuild) from_start = true;
      continue;
    }
    entry.Charge(c, at, NextNamed(at, game::kBracketEnd, BracketNamed));
    bool done = false;
    for (u32 i = 0; i < 4 && !done; ++i) {
      if (at == kCornerEntries[i]) {
        done = true;
        if (slot >= 5) {
          at = game::kCreate22E8B0;
          break;
        }
        const u32 target = R32(kCornerTables[i] + 4 * slot);
        if (!entry.Jump(target, game::kBracketBuild, game::kBracketEnd, BracketNamed, at)) {
          frame.Leave();
          lifted::TailCall(c, target);
          return;
        }
        if (at == game::kBracketBuild) from_start = true;
      } else if (at == kEdgeEntries[i]) {
        done = true;
        if (slot == 1) {
          at = kEdgePieces[i][1].at;
        } else if (slot < 2) {
          at = kEdgePieces[i][0].at;
        } else if (slot == 2) {
          at = kEdgePieces[i][2].at;
        } else {
          stop = 1;
          at = game::kCreate22E8B0;
        }
      }
    }
    if (done) continue;
    const Piece* piece = nullptr;
    for (const auto& corner : kCornerPieces)
      for (const Piece& p : corner)
        if (at == p.at) piece = &p;
    for (const auto& edge : kEdgePieces)
      for (const Piece& p : edge)
        if (at == p.at) piece = &p;
    if (piece != nullptr) {
      const Piece& p = *piece;
      v = {p.w, p.h, p.u0, p.v0, p.u1, p.v1, IntFromFloat(R32(e + p.xf)) + static_cast<u32>(p.dx),
           IntFromFloat(R32(e + p.yf)) + static_cast<u32>(p.dy)};
      switch (p.path) {
        case Path::kOwn:
          v.Store(rec);
          at = game::kCreate22E8B0;
          break;
        case Path::k3D8:
          at = game::kStores3D8;
          break;
        case Path::k894:
          at = game::kStores894;
          break;
        case Path::k88C:
          at = kStores88C;
          break;
      }
      continue;
    }
    if (at == game::kStores3D8 || at == game::kStores894) {
      v.Store(rec);
      at = game::kCreate22E8B0;
    } else if (at == kStores88C) {
      at = game::kStores894;
    } else if (at == game::kCreate22E8B0) {
      if (stop == 0) {
        W16(rec + 28, R16(rec + 28) << 4);
        W16(rec + 30, R16(rec + 30) << 4);
        CallArgs(c, game::kBracketBuild + 8, game::kSpriteCell, {5, rec});
        const u32 cell = Lo(c, kV0);
        W32(e + kSlots + 4 * slot, cell);
        if (cell != 0) {
          W32(cell + kAfterDraw, game::kAlpha44);
          W32(cell + kStep, game::kAlpha48);
        }
      }
      ++slot;
      at = game::kLoopTest;
    } else {  // the loop test
      if (slot >= 5) return;
      at = game::kBracketBuild;
    }
  }
}

// The off-view bracket update: the bracket kind chosen from the cursor's place around the view,
// rebuilt when it changes, pulsed between alpha 64 and 128 while it stays, released when the
// cursor is back on the view.
void F_0022DC18(lifted::Context& c) {
  const u32 e = Lo(c, kA0);
  const u32 framecell = R32(e + 32);
  if (RS8(e + 139) == 0) {
    if (RS8(e + kKind) == -1) return;
    for (u32 slot = 0; slot < 5; ++slot) {
      const u32 cell = R32(e + kSlots + 4 * slot);
      if (cell != 0) {
        W8(cell + kRelease, 1);
        W32(e + kSlots + 4 * slot, 0);
      }
    }
    W8(e + kKind, 0xFF);
    W8(framecell + 95, 0xFF);
    return;
  }
  const float x = FloatValue(R32(e + 124)), y = FloatValue(R32(e + 128));
  const float l = FloatValue(R32(e + 0)), t = FloatValue(R32(e + 4));
  const float r = FloatValue(R32(e + 8)), b = FloatValue(R32(e + 12));
  const float left_in = FloatValue(FloatAdd(R32(e + kX0), kSixtyFourF));
  const float right_in = FloatValue(FloatSub(R32(e + kX1), kSixtyFourF));
  const float top_in = FloatValue(FloatAdd(R32(e + kY0), kSixtyFourF));
  const float bottom_in = FloatValue(FloatSub(R32(e + kY1), kSixtyFourF));
  i32 kind;
  if (y < t) {
    kind = x < left_in ? 0 : !(x < right_in) ? 1 : 4;
  } else if (!(y < b)) {
    kind = x < left_in ? 2 : !(x < right_in) ? 3 : 5;
  } else if (x < l) {
    kind = y < top_in ? 0 : !(y < bottom_in) ? 2 : 6;
  } else if (!(x < r)) {
    kind = y < top_in ? 1 : !(y < bottom_in) ? 3 : 7;
  } else {
    return;  // inside the view: the caller never asks with the off-view byte set
  }
  if (kind != RS8(e + kKind)) {
    W8(e + kKind, static_cast<u32>(kind));
    W8(framecell + 95, static_cast<u32>(kind));
    Frame frame(c, 16);
    CallArgs(c, 0x0022DC20, game::kBracketBuild, {e});
    W8(e + 140, 1);
    return;
  }
  const u32 first = R32(e + kSlots);
  i32 a = first != 0 ? RS32(first + 48) : 0;
  if (RS8(e + 140) != 0) {
    a -= 1;
    if (a <= 64) {
      a = 64;
      W8(e + 140, 0);
    }
  } else {
    a += 1;
    if (a >= 128) {
      a = 128;
      W8(e + 140, 1);
    }
  }
  for (u32 slot = 0; slot < 5; ++slot) {
    const u32 cell = R32(e + kSlots + 4 * slot);
    if (cell != 0) W32(cell + 48, static_cast<u32>(a));
  }
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0022B618, F_0022B618, nullptr, 144},
    {0x0022B6A8, F_0022B6A8, nullptr, 952},
    {0x0022BA60, F_0022BA60, nullptr, 120},
    {0x0022BAD8, F_0022BAD8, nullptr, 152},
    {0x0022BB70, F_0022BB70, nullptr, 792},
    {0x0022BE88, F_0022BE88, nullptr, 280},
    {0x0022BFA0, F_0022BFA0, nullptr, 848},
    {0x0022C2F0, F_0022C2F0, nullptr, 120},
    {0x0022C368, F_0022C368, nullptr, 80},
    {0x0022C3B8, F_0022C3B8, nullptr, 152},
    {0x0022C450, F_0022C450, nullptr, 152},
    {0x0022C4E8, F_0022C4E8, nullptr, 2120},
    {0x0022CD30, F_0022CD30, nullptr, 264},
    {0x0022CE38, F_0022CE38, nullptr, 1176},
    {0x0022D2D0, F_0022D2D0, nullptr, 488},
    {0x0022D4B8, F_0022D4B8, nullptr, 120},
    {0x0022D530, F_0022D530, nullptr, 1768},
    {0x0022DC18, F_0022DC18, nullptr, 608},
    {0x0022DE78, F_0022DE78, nullptr, 2740},
};
// clang-format on
