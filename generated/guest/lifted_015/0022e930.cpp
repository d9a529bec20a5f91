// The submenu cell arena and the cells built on it (guest 0x22e930-0x231d47): the arena reset
// and its pool allocator, the record cell constructors with the fading text and value steps, the
// animated sprite cell (shown, appearing and closing states), the panel cell, the record cells of
// kinds 7 and 8, the pulse step, the GS state switch routines, the submenu frame flip, the pointer
// state reset and poll, the root cell of the nested submenu, the nested submenu frame loop, the
// Shift-JIS to EUC-JP character conversion, the decimal number text, and the grid submenu page
// (creation, build-up, return to build-up, interactive step with its sub-screen phase, collapse
// and closing, and the three steps of its picture view).
//
// How these functions are written:
//  - Every loop without a named head (the arena reset's cells, the allocator's scan, the record
//    copies, the colour table rebuild, the probe loop of the pointer poll, the digit loops, the
//    loops over the grid items and part slots, and the frames of the nested loop) charges one unit
//    a pass at its routine's entry.
//  - The allocator picks a pool's cell count through the six-word table at 0x4366d0, whose
//    targets are known by pool, not by code address: it is written in the plain form, dispatching
//    on the pool number (0: 608 cells; 2 and 4: 16; 1, 3 and 5: 128), and charges one unit a call
//    at its entry (plus one per scanned cell). A pool number outside 0 to 5 takes no cell (v0 =
//    0, nothing written).
//  - The picture view's shown step 0x22e9f0 is written in the per-instruction form over its named
//    addresses: its entry and the eight scroll step blocks 0x22eaa0 ... 0x22eaf0. The code after
//    the blocks (the bounds tests, the selection and grid cells, the cursor and the pop-up panel)
//    lies at no known address; it is charged with the stretch that starts at the last block, which
//    sets its step pair in its first two instructions: the other blocks, and the paths that do not
//    scroll, continue there at 0x22eaf8. The cursor routine and the pop-up panel are called from
//    0x22eb00 and 0x22eb08.
//  - Routines that hand records to constructors by address build them in their own frame: the
//    root cell's creation in a 64-byte frame (the 45-byte kind-1 record at its base); the grid
//    widget's build-up in a 176-byte frame (the three layout rectangles at +0, the value cell
//    record at +48, the text cell record at +80, the colour rectangle record at +112).
//  - The interactive step's calls stand at one site per routine called.
//  - The sub-screen phase's refresh after the sub-widget's task picks one of five forms through
//    the game's table at 0x4366a0, whose targets are known by form, not by code address, and
//    which form a result code takes is not known: result codes 0 to 9 stop the run there with
//    lifted::UnknownCase(0x22f600, code); codes of 10 and above refresh nothing.
//  - The shown step's close request and the four one-register GS switches continue in their
//    callee as a tail call.
//  - Where what the game's code does with a missing part is not known: the root cell's steps
//    with no widget skip the exit test and end at once; the picture view's steps skip a missing
//    cell, and a view without its panel is never shown and, when closing, releases at once.
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The arena: the six pool pointer words, the pools' offsets and the direct GIF buffer's index.
constexpr u32 kArenaCells = 1024, kCellBytes = 256, kArenaBytes = 0x40000;

// Cell header.
constexpr u32 kKind = 0, kInUse = 1, kRelease = 2, kDrawEnable = 3, kStep = 4, kAfterDraw = 8;

// Float bit patterns of the instructions.
constexpr u32 kZeroF = 0x00000000, kHalfF = 0x3F000000, kEighthF = 0x3E000000, kSixteenF = 0x41800000;
constexpr u32 kFiftyF = 0x42480000, kSixtyFourF = 0x42800000, kOneTwentyEightF = 0x43000000;
constexpr u32 kThreeQuartersF = 0x3F400000, kFortyEightF = 0x42400000;

// Game data floats.
constexpr u32 kPanelAlphaStep = 0x0044007C, kPanelCloseSpeed = 0x00440080, kPanelCloseSpread = 0x00440084;

// ---- small shared pieces ----

// v0 of the allocator for pool, called from site.
u32 TakeCell(Context& c, u32 site, u32 pool) {
  CallArgs(c, site, game::kTakeCell, {pool});
  return Lo(c, kV0);
}

// Release byte of the cell held in the word at slot set, and the slot cleared (nothing when 0).
void ReleaseSlot(u32 slot) {
  const u32 cell = R32(slot);
  if (cell != 0) {
    W8(cell + kRelease, 1);
    W32(slot, 0);
  }
}

// A signed 32-bit word lowered by step, 0 when that is negative.
void FadeDown(u32 a, i32 step) {
  const i32 v = RS32(a) - step;
  W32(a, static_cast<u32>(v < 0 ? 0 : v));
}

}  // namespace

// ---- the arena ----

// Arena reset: the pool pointers of the arena at a0, every cell free, the GIF buffer's index 0;
// v0 = the first address after the arena.
void F_00230C30(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  W32(game::kPoolWords + 0, a);
  W32(game::kPoolWords + 4, a + 0x26000);
  W32(game::kPoolWords + 20, a + 0x38000);
  W32(game::kPoolWords + 8, a + 0x2E000);
  W32(game::kPoolWords + 12, a + 0x2F000);
  W32(game::kPoolWords + 16, a + 0x37000);
  for (u32 n = 0; n < kArenaCells; ++n) {
    lifted::LoopHead(c, game::kArenaReset);
    W8(a + kCellBytes * n + kInUse, 0);
  }
  W32(game::kGifHalfIndex, 0);
  Set(c, kV0, a + kArenaBytes);
}

// Pool allocator: the first free cell of pool a0, its header set; v0 = the cell or 0.
void F_00230CB0(lifted::Context& c) {
  lifted::LoopHead(c, game::kTakeCell);
  const u32 p = Lo(c, kA0);
  u32 n = 0;
  switch (p) {
    case 0:
      n = 608;
      break;
    case 2:
    case 4:
      n = 16;
      break;
    case 1:
    case 3:
    case 5:
      n = 128;
      break;
    default:
      Set(c, kV0, 0);
      return;
  }
  const u32 first = R32(game::kPoolWords + 4 * p);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, game::kTakeCell);
    const u32 cell = first + kCellBytes * i;
    if (RS8(cell + kInUse) != 0) continue;
    W8(cell + kKind, 0xFF);
    W8(cell + kDrawEnable, 1);
    W8(cell + kInUse, 1);
    W8(cell + kRelease, 0);
    W32(cell + kStep, 0);
    W32(cell + kAfterDraw, 0);
    Set(c, kV0, cell);
    return;
  }
  Set(c, kV0, 0);
}

// ---- record cells ----

// Kind-1 record cell from the 45-byte record at a1, pool a0.
void F_00230DF8(lifted::Context& c) {
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, 0x00230E00, Lo(c, kA0));
  if (cell != 0) {
    W8(cell + kKind, 1);
    W64(cell + 16, R64(s));
    for (u32 k = 0; k < 16; ++k) W8(cell + 24 + k, R8(s + 8 + k));
    W32(cell + 40, R32(s + 24));
    W16(cell + 44, R16(s + 28));
    W16(cell + 46, R16(s + 30));
    W32(cell + 48, R32(s + 32));
    W32(cell + 52, R32(s + 36));
    W32(cell + 56, R32(s + 40));
    W8(cell + 60, R8(s + 44));
  }
  Set(c, kV0, cell);
}

// Kind-5 colour rectangle from the 48-byte record at a1, pool a0.
void F_00230EA0(lifted::Context& c) {
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, 0x00230EA8, Lo(c, kA0));
  if (cell != 0) {
    W8(cell + kKind, 5);
    for (u32 k = 0; k < 6; ++k) W64(cell + 16 + 8 * k, R64(s + 8 * k));
    CallArgs(c, 0x00230EB0, game::kCopyQuad, {cell + 16, s});
  }
  Set(c, kV0, cell);
}

namespace {

// The fading cells' constructor: kind, step routine, bytes of the record copied, close byte.
void FadingCell(Context& c, u32 entry, u32 kind, u32 step, u32 bytes, u32 close) {
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, entry + 8, Lo(c, kA0));
  if (cell != 0) {
    W8(cell + kKind, kind);
    W32(cell + kStep, step);
    for (u32 k = 0; k < bytes; k += 8) {
      u64 v = 0;
      for (u32 b = 0; b < 8; ++b) v |= static_cast<u64>(R8(s + k + b)) << (8 * b);
      W64(cell + 16 + k, v);
    }
    W8(cell + close, 0);
  }
  Set(c, kV0, cell);
}

// The fading step over the alpha word, close byte and fade state at those cell offsets.
void FadingStep(Context& c, u32 alpha, u32 close, u32 state) {
  const u32 cell = Lo(c, kA0);
  if (RS8(cell + close) != 0) W8(cell + state, 2);
  const i32 s = RS8(cell + state);
  if (s == 0) {
    const i32 a = RS32(cell + alpha) + 16;
    W32(cell + alpha, static_cast<u32>(a));
    if (a >= 128) {
      W8(cell + state, 1);
      W32(cell + alpha, 128);
    }
  } else if (s == 2) {
    const i32 a = RS32(cell + alpha) - 25;
    W32(cell + alpha, static_cast<u32>(a));
    if (a <= 0) {
      const i32 closing = RS8(cell + close);
      W8(cell + state, 3);
      W32(cell + alpha, 0);
      if (closing != 0) W8(cell + kRelease, 1);
    }
  }
}

}  // namespace

// Kind-2 text cell from the 24-byte record at a1, pool a0, with its fading step.
void F_00230F20(lifted::Context& c) { FadingCell(c, game::kTextCell, 2, game::kTextStep, 24, 37); }

// Fading step of a text cell.
void F_00230FA0(lifted::Context& c) { FadingStep(c, 28, 37, 38); }

// Kind-3 value cell from the 32-byte record at a1, pool a0, with its fading step.
void F_00231030(lifted::Context& c) { FadingCell(c, game::kValueCell, 3, game::kValueStep, 32, 45); }

// Fading step of a value cell.
void F_002310C0(lifted::Context& c) { FadingStep(c, 36, 45, 46); }

// ---- the sprite cell ----

// Sprite cell in the shown state: pool a0 (4 in pulse mode a1 = 1), style a2, rectangle at a3,
// colour t0, depth t1, selection request t2; v0 = the cell or 0.
void F_00231150(lifted::Context& c) {
  const u32 mode = Lo(c, kA1), style = Lo(c, kA2), rect = Lo(c, kA3);
  const u32 colour = Lo(c, kT0), depth = Lo(c, kT1), request = Lo(c, kT2);
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, 0x00231158, mode == 1 ? 4 : Lo(c, kA0));
  if (cell != 0) {
    W8(cell + kKind, 4);
    W32(cell + kStep, game::kSpriteShown);
    CallArgs(c, 0x00231160, game::kCopyQuadword, {cell + 48, rect});
    CallArgs(c, 0x00231168, game::kCopyQuadword, {cell + 32, rect});
    W32(cell + 16, 0);
    W32(cell + 88, colour);
    W32(cell + 96, 128);
    W32(cell + 92, depth);
    W8(cell + 108, mode);
    W8(cell + 109, style);
    W8(cell + 110, request);
    W8(cell + 111, 1);
    W8(cell + 113, 0);
    W8(cell + 112, 1);
  }
  Set(c, kV0, cell);
}

// Enters the appearing state.
void F_00231250(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  const u32 x0 = R32(cell + 48), x1 = R32(cell + 56);
  const u32 half = FloatMul(FloatSub(x1, x0), kHalfF);
  W32(cell + 100, 16);
  W32(cell + 72, kZeroF);
  W32(cell + 68, kZeroF);
  W32(cell + 76, kZeroF);
  W32(cell + 96, 0);
  const u32 step = FloatMul(FloatSub(half, kSixteenF), kEighthF);
  W32(cell + 64, step);
  W32(cell + 32, FloatSub(FloatAdd(half, x0), kSixteenF));
  W32(cell + 40, FloatAdd(FloatSub(x1, half), kSixteenF));
  W32(cell + 80, FloatMul(step, kFiftyF));
  const u32 link = R32(cell + 16);
  if (link != 0) W8(link + kDrawEnable, 1);
  W8(cell + 112, 0);
  W32(cell + kStep, game::kSpriteAppearing);
}

// Enters the closing state.
void F_002312F0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  W8(cell + 112, 2);
  W32(cell + 84, FloatMul(FloatAdd(R32(cell + 52), R32(cell + 60)), kHalfF));
  W32(cell + kStep, game::kSpriteClosing);
  W32(cell + 100, 10);
  W32(cell + 64, kZeroF);
  W32(cell + 68, kZeroF);
  W32(cell + 72, kZeroF);
  W32(cell + 76, kZeroF);
  W32(cell + 104, 0);
}

// The appearing step.
void F_00231348(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (RS8(cell + 112) != 0) return;
  Frame frame(c, 16);
  const u32 step = R32(cell + 64);
  const u32 acc = FloatAdd(R32(cell + 72), step);
  W32(cell + 72, acc);
  const u32 x0 = FloatSub(R32(cell + 32), step);
  if (FloatBelow(R32(cell + 48), x0)) {
    const u32 g = FloatDiv(R32(cell + 80), acc);
    W32(cell + 32, x0);
    W32(cell + 40, FloatAdd(R32(cell + 40), step));
    W32(cell + 44, FloatAdd(R32(cell + 60), g));
    W32(cell + 36, FloatSub(R32(cell + 52), g));
  } else {
    CallArgs(c, 0x00231350, game::kCopyQuadword, {cell + 32, cell + 48});
  }
  const i32 a = RS32(cell + 96) + RS32(cell + 100);
  W32(cell + 96, static_cast<u32>(a < 128 ? a : 128));
  if (RS32(cell + 96) == 128 && FloatEqual(R32(cell + 32), R32(cell + 48)) &&
      FloatEqual(R32(cell + 36), R32(cell + 52))) {
    W8(cell + 112, 1);
    W32(cell + kStep, game::kSpriteShown);
  }
}

// The closing step.
void F_002314A0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (RS8(cell + 112) != 2) return;
  Frame frame(c, 16);
  const i32 n = RS32(cell + 104);
  W32(cell + 104, static_cast<u32>(n + 1));
  const u32 speed = FloatAdd(R32(cell + 76), R32(game::kSpriteCloseSpeed));
  W32(cell + 76, speed);
  const u32 y0 = FloatAdd(R32(cell + 36), speed);
  const u32 square = static_cast<u32>((n + 2) * (n + 2));
  const u32 spread = FloatAdd(R32(cell + 72), FloatMul(R32(game::kSpriteCloseSpread), FloatFromInt(square)));
  W32(cell + 72, spread);
  const u32 centre = R32(cell + 84);
  if (FloatBelow(y0, centre)) {
    W32(cell + 36, y0);
    W32(cell + 32, FloatSub(R32(cell + 32), spread));
    W32(cell + 40, FloatAdd(R32(cell + 40), spread));
    W32(cell + 44, FloatSub(R32(cell + 44), speed));
  } else {
    W32(cell + 44, centre);
    W32(cell + 36, centre);
  }
  const i32 t = RS32(cell + 96) - RS32(cell + 100);
  if (t > 0) W32(cell + 96, static_cast<u32>(t));
  const u32 link = R32(cell + 16);
  if (RS32(cell + 96) - RS32(cell + 100) <= 0) {
    W32(cell + 96, 0);
    if (link != 0) {
      W8(link + kRelease, 1);
      W32(cell + 16, 0);
    }
    W8(cell + 112, 3);
    W32(cell + kStep, 0);
  } else if (link != 0) {
    CallArgs(c, 0x002314A8, game::kCopyQuadword, {link + 32, cell + 32});
    W32(link + 96, R32(cell + 96));
  }
}

namespace {

// The shown step's letting go of the link.
void LetLinkGo(u32 cell) {
  const u32 link = R32(cell + 16);
  if (link != 0) {
    W8(link + kRelease, 1);
    W32(cell + 16, 0);
  }
}

}  // namespace

// The shown step: close request, pulse mode, selection requests.
void F_002315F0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (RS8(cell + 113) != 0) {
    lifted::TailCall(c, game::kTimedClose);
    return;
  }
  if (RS8(cell + 108) == 1) {
    const u32 alpha = FloatFromInt(R32(cell + 96));
    if (RS8(cell + 111) != 0) {
      const u32 x = FloatSub(alpha, R32(game::kPulseDown));
      if (FloatBelow(kSixtyFourF, x)) {
        W32(cell + 96, IntFromFloat(x));
      } else {
        W8(cell + 111, 0);
        W32(cell + 96, 64);
      }
    } else {
      const u32 x = FloatAdd(R32(game::kPulseUp), alpha);
      if (FloatBelow(x, kOneTwentyEightF)) {
        W32(cell + 96, IntFromFloat(x));
      } else {
        W8(cell + 111, 1);
        W32(cell + 96, 128);
      }
    }
    return;
  }
  const i32 request = RS8(cell + 110);
  const i32 state = RS8(cell + 112);
  if (request == 2) {
    if (state == 4) {
      W8(cell + 112, 5);
      W32(cell + 88, 0xFF862D);
      LetLinkGo(cell);
    }
  } else if (request == 1) {
    if (state == 1 || state == 5) {
      W8(cell + 112, 4);
      W32(cell + 88, 0xF06E0F);
    }
    Frame frame(c, 16);
    if (R32(cell + 16) == 0) {
      CallArgs(c, 0x002315F8, game::kBoxCell,
               {4, 1, static_cast<u32>(RS8(cell + 109)), cell + 32, 0xBA8038, 0xF6240, 1});
      W32(cell + 16, Lo(c, kV0));
    }
    const u32 link = R32(cell + 16);
    if (link != 0) CallArgs(c, 0x00231600, game::kCopyQuadword, {link + 32, cell + 32});
  } else if (request == 0) {
    if (state == 7) {
      W32(cell + 88, 0x023B45);
    } else if (state != 1) {
      W8(cell + 112, 1);
      LetLinkGo(cell);
      const u32 style = R8(cell + 109);
      W32(cell + 88, style == 6 || style == 7 ? 0x026377 : 0x057D96);
    }
  }
}

// ---- the frame flip and the pointer poll ----

// Submenu frame flip: vertical blank, drawing offset, cache, buffer shown; v0 = new index,
// v1 = old.
void F_002303C8(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x002303D0, game::kVsync, {0});
  const u32 f = Lo(c, kV0);
  const i32 idx = RS32(game::kFlipIndex);
  W32(game::kFieldFlag, f == 0 ? 1 : 0);
  CallArgs(c, 0x002303D8, game::kDrawOffset,
           {idx == 1 ? game::kDrawEnv1 : game::kDrawEnv0, 2048, 2048, static_cast<u32>(RS16(game::kFieldFlag))});
  CallArgs(c, 0x002303E0, game::kFlushCache, {0});
  CallArgs(c, 0x002303E8, game::kFlip, {game::kDoubleBuffer, R32(game::kFlipIndex)});
  const u32 index = R32(game::kFlipIndex);
  W32(game::kFlipIndex, 1 - index);
  Set(c, kV0, 1 - index);
  Set(c, kV1, index);
}

// The pointer state's idle state.
void F_00230450(lifted::Context& c) {
  const u32 p = R32(game::kAuxWord);
  W8(p + 0x4F, 0xFF);
  W32(p + 0x40, 0);
  W16(p + 0x48, 0);
  W16(p + 0x4A, 0);
  W16(p + 0x4C, 0);
  W8(p + 0x4E, 1);
  W8(p + 0x50, 0);
  W8(p + 0x51, 0);
  W8(p + 0x52, 0);
  W8(p + 0x53, 0);
  W32(p + 0x44, 256);
  Set(c, kV0, p);
  Set(c, kV1, p);
}

// The pointer poll: probe for a device, read it, count the held buttons.
void F_002304A8(lifted::Context& c) {
  Frame frame(c, 16);
  W8(R32(game::kAuxWord) + 0x53, 0);
  for (;;) {
    lifted::LoopHead(c, game::kPointerPoll);
    u32 p = R32(game::kAuxWord);
    CallArgs(c, 0x002304B0, game::kAsk0, {static_cast<u32>(RS8(p + 0x4E)), 0, p});
    if (Lo(c, kV0) != 0) {
      CallFrom(c, 0x002304B8, game::kPointerReset);
      CallArgs(c, 0x002304C0, game::kRpcWait, {0, 0});
      return;
    }
    CallArgs(c, 0x002304C8, game::kRpcWait, {0, 0});
    p = R32(game::kAuxWord);
    if (RS32(p) < 0) {
      W8(p + 0x4E, R8(p + 0x4E) + 1);
      if (RS8(p + 0x4E) > 2) {
        CallFrom(c, 0x002304D0, game::kPointerReset);
        return;
      }
      continue;
    }
    W8(p + 0x4F, R8(p));
    break;
  }
  u32 p = R32(game::kAuxWord);
  CallArgs(c, 0x002304D8, game::kAsk1, {static_cast<u32>(RS8(p + 0x4F)), p, p});
  if (Lo(c, kV0) != 0) {
    CallFrom(c, 0x002304E0, game::kPointerReset);
    CallArgs(c, 0x002304E8, game::kRpcWait, {0, 1});
    return;
  }
  CallArgs(c, 0x002304F0, game::kRpcWait, {0, 1});
  p = R32(game::kAuxWord);
  if (RS8(p + 10) > 0) W8(p + 0x53, 1);
  if (R8(p + 0x53) != 0) {
    W32(p + 0x40, R8(p + 11));
    W16(p + 0x4C, R16(p + 20));
    W16(p + 0x48, R16(p + 12));
    W16(p + 0x4A, R16(p + 16));
  } else {
    W16(p + 0x4C, 0);
    W16(p + 0x48, 0);
    W16(p + 0x4A, 0);
  }
  for (u32 k = 0; k < 3; ++k) {
    lifted::LoopHead(c, game::kPointerPoll);
    const u32 counter = p + 0x50 + k;
    if ((R32(p + 0x40) >> k & 1) != 0) {
      if (R8(counter) != 255) W8(counter, R8(counter) + 1);
    } else {
      W8(counter, 0);
    }
  }
}

// ---- the grid submenu widget: creation and build-up ----

namespace {

constexpr u32 kLayoutRects = 0x00436670, kSecondLabelText = 0x004261A8;

// SubmenuGridWidget offsets.
constexpr u32 kItems = 32, kFrameSlot = 96, kGroup = 100, kPicture = 104, kColourSub = 108, kCursorSub = 112;
constexpr u32 kView = 116, kLabel2 = 120, kTextSlot = 124, kValue2 = 128, kValue3 = 132, kLabel1 = 136;
constexpr u32 kValue1 = 140, kFrameSprite = 144, kColourSlot = 148, kSubScreen = 152, kRecordWord = 156;
constexpr u32 kListCount = 160, kListPos = 164, kCursorX = 168, kCursorY = 172, kColourIndex = 176;
constexpr u32 kValueA = 180, kValueB = 181, kSelected = 182, kExit = 183, kTakeDown = 184, kPhase = 185;

// The value cell record at r: x, y 357, the value, width.
void ValueRecord(u32 r, u32 x, i32 value, u32 width) {
  W16(r + 0, x);
  W16(r + 2, 357);
  W32(r + 4, static_cast<u32>(value));
  W32(r + 8, 0);
  W32(r + 12, 1);
  W32(r + 16, width);
  W32(r + 20, 0);
  W32(r + 24, 0xF5240);
  W8(r + 28, 0);
  W8(r + 30, 0);
}

}  // namespace

// Creates the grid widget for the submenu record a0; v0 = its cell or 0.
void F_0022EE48(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 w = TakeCell(c, 0x0022EE50, 0);
  if (w == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(w + kKind, 0);
  W32(w + kStep, game::kBuildUp);
  W32(w + kCursorY, 16);
  W32(w + kCursorX, 16);
  for (u32 i = 16; i-- > 0;) {
    lifted::LoopHead(c, game::kGridMake);
    W32(w + kItems + 4 * i, 0);
  }
  CallArgs(c, 0x0022EE58, game::kPanelGroup, {0});
  W32(w + kGroup, Lo(c, kV0));
  W32(w + kRecordWord, record);
  W32(w + 28, 32);
  W8(w + kValueA, 4);
  W8(w + kValueB, 1);
  W8(w + kPhase, 0);
  for (u32 slot : {kPicture, kFrameSlot, kColourSub, kCursorSub, kView, kLabel1, kValue1, kLabel2, kTextSlot, kValue2,
                   kValue3, kFrameSprite, kColourSlot, kSubScreen})
    W32(w + slot, 0);
  W8(w + kSelected, 4);
  W32(w + kColourIndex, 0);
  W32(w + 16, 0);
  W32(w + 20, 0);
  W32(w + 24, 32);
  W32(w + kListPos, 0);
  W32(w + kListCount, 0);
  W8(w + kExit, 0);
  W8(w + kTakeDown, 0);
  Set(c, kV0, w);
}

// Return to build-up: item a1 sent back to its place, the build-up step installed.
void F_0022EF78(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const i32 n = static_cast<i32>(Lo(c, kA1));
  Frame frame(c, 16);
  if (n >= 0 && n != 15) {
    const u32 item = R32(w + kItems + 4 * static_cast<u32>(n));
    if (item != 0) CallArgs(c, 0x0022EF80, game::kItemAim, {item, 1});
  }
  W8(w + kPhase, 0);
  W32(w + kStep, game::kBuildUp);
}

// The build-up step: one stage a call, then the fade and the hand-over.
void F_0022EFD8(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const u32 group = R32(w + kGroup);
  if (group == 0) return;
  if (RS8(group + 49) != 1) {
    const u32 sprite = R32(group + 44);
    if (sprite == 0 || R8(sprite + 112) >= 2) return;
  }
  Frame frame(c, 176);
  const u32 rects = frame.Sp(), value = frame.Sp() + 48, text = frame.Sp() + 80, colour = frame.Sp() + 112;
  if (R32(w + kView) == 0) {
    CallArgs(c, 0x0022EFE0, game::kPictureViewMake,
             {w + 16, w + kCursorX, w + kCursorY, static_cast<u32>(RS8(w + kValueA)),
              static_cast<u32>(RS8(w + kValueB))});
    W32(w + kView, Lo(c, kV0));
  }
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, game::kBuildUp);
    if (R32(w + kItems + 4 * i) != 0) continue;
    CallArgs(c, 0x0022EFE8, game::kGridItem, {i, RS8(w + kSelected) == static_cast<i32>(i) ? 1u : 0u});
    W32(w + kItems + 4 * i, Lo(c, kV0));
    return;
  }
  if (R32(w + kColourSub) == 0) {
    CallArgs(c, 0x0022EFF0, game::kColourWidget, {R32(w + kGroup), w + kColourIndex, w + kListCount});
    W32(w + kColourSub, Lo(c, kV0));
    CallArgs(c, 0x0022EFF8, game::kOverviewCreate, {R32(w + kView), w + 16, w + kCursorX, w + kCursorY});
    W32(w + kCursorSub, Lo(c, kV0));
    return;
  }
  if (R32(w + kLabel1) == 0) {
    for (u32 k = 0; k < 12; ++k) {
      lifted::LoopHead(c, game::kBuildUp);
      W32(rects + 4 * k, R32(kLayoutRects + 4 * k));
    }
    const u32 r2 = rects, r1 = rects + 16, r3 = rects + 32;
    CallArgs(c, 0x0022F000, game::kLabel, {0, r1, 1, 8, 10, game::kFirstLabelText, 1, 0});
    W32(w + kLabel1, Lo(c, kV0));
    if (R32(w + kLabel1) != 0) CallArgs(c, 0x0022F008, game::kLabelAppear, {R32(w + kLabel1)});
    const i32 a = RS8(w + kValueA), b = RS8(w + kValueB);
    ValueRecord(value, 604, a, 210);
    CallArgs(c, 0x0022F010, game::kValueCell, {1, value});
    W32(w + kValue1, Lo(c, kV0));
    CallArgs(c, 0x0022F018, game::kLabel, {0, r2, 1, 8, 10, kSecondLabelText, 1, 0});
    W32(w + kLabel2, Lo(c, kV0));
    const u32 label2 = R32(w + kLabel2);
    if (label2 != 0) CallArgs(c, 0x0022F020, game::kLabelAppear, {label2});
    u32 width = 210;
    if (b == 0 || (a < 3 && b == 1)) {
      width = 144;
      if (label2 != 0 && R32(label2 + 16) != 0) W32(R32(label2 + 16) + 88, 0x023B45);
    }
    W16(text + 0, 496);
    W16(text + 2, 362);
    W32(text + 4, kSecondLabelText + 5);
    W32(text + 8, width);
    W32(text + 12, 0);
    W32(text + 16, 0xF5240);
    W8(text + 20, 1);
    W8(text + 22, 0);
    CallArgs(c, 0x0022F028, game::kTextCell, {1, text});
    W32(w + kTextSlot, Lo(c, kV0));
    ValueRecord(value, 484, b, width);
    CallArgs(c, 0x0022F030, game::kValueCell, {1, value});
    W32(w + kValue2, Lo(c, kV0));
    W16(value + 0, 508);
    CallArgs(c, 0x0022F038, game::kValueCell, {1, value});
    W32(w + kValue3, Lo(c, kV0));
    CallArgs(c, 0x0022F040, game::kBoxCell, {0, 0, 3, r3, 0x026377, 0xF4640, 0});
    W32(w + kFrameSprite, Lo(c, kV0));
    if (R32(w + kFrameSprite) != 0) CallArgs(c, 0x0022F048, game::kBoxAppear, {R32(w + kFrameSprite)});
    W32(colour + 0, 16 * IntFromFloat(R32(r3 + 0)) + 80);
    W32(colour + 4, 16 * IntFromFloat(R32(r3 + 4)) + 64);
    W32(colour + 8, 16 * IntFromFloat(R32(r3 + 8)) - 64);
    W32(colour + 12, 16 * IntFromFloat(R32(r3 + 12)) - 80);
    W32(colour + 16, 0);
    W32(colour + 20, 16);
    CallArgs(c, 0x0022F050, game::kColourOf, {R32(w + kColourIndex)});
    W32(colour + 24, Lo(c, kV0));
    W32(colour + 32, 0xF5240);
    CallArgs(c, 0x0022F058, game::kRectCell, {5, colour});
    W32(w + kColourSlot, Lo(c, kV0));
    return;
  }
  if (R32(w + kPicture) == 0) {
    CallFrom(c, 0x0022F060, game::kPictureWidget);
    W32(w + kPicture, Lo(c, kV0));
    return;
  }
  const u32 t = R32(w + kColourSlot);
  if (t != 0) W32(t + 36, R32(t + 36) + 16);
  if (RS8(R32(w + kLabel1) + 26) == 1) {
    if (t != 0) W32(t + 36, 128);
    W8(w + kPhase, 1);
    W32(w + kStep, game::kInteractive);
    CallArgs(c, 0x0022F068, game::kLook, {w});
  }
}

// ---- the root cell ----

namespace {

// count bytes from src to dst, front to back in blocks of 32, each block charged one unit at entry.
void CopyBlocks(Context& c, u32 entry, u32 dst, u32 src, u32 count) {
  for (u32 off = 0; off < count; off += 32) {
    lifted::LoopHead(c, entry);
    for (u32 k = 0; k < 32; ++k) W8(dst + off + k, R8(src + off + k));
  }
}

}  // namespace

// Creates the root cell; a0 is handed on to the grid widget. v0 = the cell or 0.
void F_00230048(lifted::Context& c) {
  const u32 arg = Lo(c, kA0);
  Frame frame(c, 64);
  const u32 rec = frame.Sp();
  const u32 root = TakeCell(c, 0x00230050, 0);
  if (root == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(root + kKind, 0);
  for (u32 k = 0; k < 7; ++k) W32(rec + 4 * k, R32(game::kSpriteRows + 4 * k));
  W16(rec + 28, 240);
  W16(rec + 30, 384);
  W32(rec + 32, 128);
  W32(rec + 36, 0x57D96);
  W32(rec + 40, 0xF4640);
  W8(rec + 44, 0);
  CallArgs(c, 0x00230058, game::kSpriteCell, {0, rec});
  const u32 kind1 = Lo(c, kV0);
  W32(root + 40, 0);
  W8(root + 44, 0);
  W8(root + 45, 0);
  W8(root + 46, 0);
  W32(root + 32, kind1);
  CallArgs(c, 0x00230060, game::kGridMake, {arg});
  W32(root + 36, Lo(c, kV0));
  W32(root + kStep, game::kRootPulse);
  Set(c, kV0, root);
}

// The root cell's pulse step: glow of colour entry 0, the tables rebuilt and uploaded.
void F_00230140(lifted::Context& c) {
  const u32 root = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 w = R32(root + 36);
  if (w != 0 && RS8(w + kExit) == 1) W32(root + kStep, game::kRootWatch);
  const u32 v = R32(root + 40);
  if (R8(root + 44) != 0) {
    const u32 n = FloatSub(v, kThreeQuartersF);
    if (FloatBelow(kZeroF, n)) {
      W32(root + 40, n);
    } else {
      W32(root + 40, kZeroF);
      W8(root + 44, 0);
    }
  } else {
    const u32 n = FloatAdd(v, kThreeQuartersF);
    if (FloatBelow(n, kFortyEightF)) {
      W32(root + 40, n);
    } else {
      W32(root + 40, kFortyEightF);
      W8(root + 44, 1);
    }
  }
  const u32 working = R32(game::kPaletteWord);
  CopyBlocks(c, game::kRootPulse, working, R32(game::kGridWord) + 16416, 1024);
  W32(R32(game::kPaletteWord), IntFromFloat(R32(root + 40)) | 0x80000000u);
  for (u32 e = 0; e < 256; ++e) {
    lifted::LoopHead(c, game::kRootPulse);
    const u32 p = (e & ~0x18u) | (e & 8) << 1 | (e & 16) >> 1;
    W32(R32(game::kExchangedTable) + 4 * p, R32(R32(game::kPaletteWord) + 4 * e));
  }
  CallArgs(c, 0x00230148, game::kFlushCache, {0});
  CallArgs(c, 0x00230150, game::kImageUpload, {R32(game::kGridWord) + 32, 0x1FD0, 0, 0, 128, 128, 0x13});
  CallArgs(c, 0x00230158, game::kImageUpload, {R32(game::kGridWord) + 16416, 0x3D78, 0, 0, 16, 16, 0});
  CallArgs(c, 0x00230160, game::kImageUpload, {R32(game::kPaletteWord), 0x3C9C, 0, 0, 16, 16, 0});
  CallArgs(c, 0x00230168, game::kImageUpload, {R32(game::kExchangedTable), 0x3C98, 0, 0, 16, 16, 0});
  CallArgs(c, 0x00230170, game::kGsRegister, {0x3F, 0xFFFFFFFFu});
}

// The root cell's end watch: once the widget has finished, it is released and the end flag set.
void F_00230388(lifted::Context& c) {
  const u32 root = Lo(c, kA0);
  const u32 w = R32(root + 36);
  if (w != 0) {
    if (RS8(w + kPhase) != 3) return;
    W8(w + kRelease, 1);
    W32(root + 36, 0);
  }
  W32(root + kStep, 0);
  W8(root + 45, 1);
}

// ---- the nested submenu frame loop ----

namespace {

constexpr u32 kArenaWord = 0x004415F4;

}  // namespace

// Runs one nested submenu over the picture record at a0; v0 = 0, or -1 when it cannot start.
void F_00230660(lifted::Context& c) {
  const u32 record = Lo(c, kA0);
  if (record == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  Frame frame(c, 16);
  CallSites site(0x00230668);
  CallArgs(c, site.Next(), game::kHeapAlloc, {0x80000, 1});
  const u32 arena = Lo(c, kV0);
  W32(kArenaWord, arena);
  if (arena == 0) {
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  CallArgs(c, site.Next(), game::kArenaReset, {arena});
  const u32 q = Lo(c, kV0);
  W32(game::kPaletteWord, q);
  W32(game::kExchangedTable, q + 1024);
  W32(game::kGridWord, q + 2048);
  W32(game::kWorkArea1, q + 19488);
  W32(game::kBitBufferWord, q + 54368);
  const u32 x = q + 0xDC60;
  W32(game::kAuxWord, x + x % 64);
  CallFrom(c, site.Next(), game::kPointerReset);
  CopyBlocks(c, game::kRecordSubmenu, R32(game::kGridWord), record, 17440);
  CallArgs(c, site.Next(), game::kAlphaFix, {R32(game::kGridWord) + 16416});
  CopyBlocks(c, game::kRecordSubmenu, R32(game::kPaletteWord), R32(game::kGridWord) + 16416, 1024);
  CallArgs(c, site.Next(), game::kFlushCache, {0});
  CallArgs(c, site.Next(), game::kRootMake, {record});
  const u32 root = Lo(c, kV0);
  const u32 free_site = site.Next();
  if (root == 0) {
    CallArgs(c, free_site, game::kFree, {R32(kArenaWord)});
    Set(c, kV0, 0xFFFFFFFFu);
    return;
  }
  CallArgs(c, site.Next(), game::kFlushCache, {0});
  const u32 first = site.Next();
  for (;;) {
    lifted::LoopHead(c, game::kRecordSubmenu);
    CallSites frame_site(first);
    CallFrom(c, frame_site.Next(), game::kPointerPoll);
    CallFrom(c, frame_site.Next(), game::kPadInput);
    CallFrom(c, frame_site.Next(), game::kCamera);
    CallFrom(c, frame_site.Next(), game::kScreenPassA);
    CallFrom(c, frame_site.Next(), game::kUpdatePass);
    CallFrom(c, frame_site.Next(), game::kDrawPass);
    CallFrom(c, frame_site.Next(), game::kTaskPass);
    CallFrom(c, frame_site.Next(), game::kSpecialPass);
    CallFrom(c, frame_site.Next(), game::kClosePass);
    CallFrom(c, frame_site.Next(), game::kScreenPassB);
    CallFrom(c, frame_site.Next(), game::kSoundTick);
    CallFrom(c, frame_site.Next(), game::kSubmenuFlip);
    CallFrom(c, frame_site.Next(), game::kSecondChain);
    CallArgs(c, frame_site.Next(), game::kSync, {0});
    CallArgs(c, frame_site.Next(), game::kLayer, {0});
    CallArgs(c, frame_site.Next(), game::kSync, {0});
    CallFrom(c, frame_site.Next(), game::kMainChain);
    CallArgs(c, frame_site.Next(), game::kSync, {0});
    CallArgs(c, frame_site.Next(), game::kLayer, {1});
    CallArgs(c, frame_site.Next(), game::kSync, {0});
    const u32 start_site = frame_site.Next();
    if (RS8(root + 45) != 0) break;
    CallFrom(c, start_site, game::kFrameStart);
  }
  CallSites end_site(first + 8 * 21);
  W8(root + kRelease, 1);
  CallArgs(c, end_site.Next(), game::kImageUpload, {record + 32, 8144, 0, 0, 128, 128, 19});
  CallArgs(c, end_site.Next(), game::kImageUpload, {record + 16416, 15736, 0, 0, 16, 16, 0});
  CallArgs(c, end_site.Next(), game::kGsRegister, {0x3F, 0xFFFFFFFFu});
  CallArgs(c, end_site.Next(), game::kFree, {R32(kArenaWord)});
  CallArgs(c, end_site.Next(), game::kFlushCache, {0});
  Set(c, kV0, 0);
}

// ---- the panel cell ----

// Panel cell of pool a0 with target rectangle at a1 and style a2; v0 = the cell or 0.
void F_00231800(lifted::Context& c) {
  const u32 rect = Lo(c, kA1), style = Lo(c, kA2) & 0xFF;
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, 0x00231808, Lo(c, kA0));
  if (cell == 0) {
    Set(c, kV0, 0);
    return;
  }
  W8(cell + kKind, 6);
  W8(cell + 94, style);
  const u32 margin = style == 1 ? kSixteenF : kSixtyFourF;
  W32(cell + 84, margin);
  CallArgs(c, 0x00231810, game::kCopyQuadword, {cell + 32, rect});
  const u32 left = R32(cell + 32), right = R32(cell + 40);
  const u32 half = FloatMul(FloatSub(right, left), kHalfF);
  W8(cell + 95, 255);
  W8(cell + 93, 0);
  W8(cell + 92, 0);
  W32(cell + 68, kSixteenF);
  W32(cell + 72, 0xF4440);
  const u32 step = FloatMul(FloatSub(half, margin), kEighthF);
  W32(cell + kStep, game::kPanelOpening);
  W32(cell + 56, kZeroF);
  W32(cell + 52, kZeroF);
  W32(cell + 48, step);
  W32(cell + 16, FloatSub(FloatAdd(half, left), margin));
  W32(cell + 24, FloatAdd(FloatSub(right, half), margin));
  W32(cell + 76, FloatMul(step, kFiftyF));
  W32(cell + 60, kZeroF);
  W32(cell + 64, kZeroF);
  Set(c, kV0, cell);
}

// The panel's opening step.
void F_00231938(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  Frame frame(c, 16);
  const u32 g = R32(cell + 48);
  const u32 distance = FloatAdd(R32(cell + 56), g);
  W32(cell + 56, distance);
  const u32 left = FloatSub(R32(cell + 16), g);
  if (FloatBelow(R32(cell + 32), left)) {
    W32(cell + 16, left);
    const u32 overshoot = FloatDiv(R32(cell + 76), distance);
    W32(cell + 24, FloatAdd(R32(cell + 24), g));
    W32(cell + 28, FloatAdd(R32(cell + 44), overshoot));
    W32(cell + 20, FloatSub(R32(cell + 36), overshoot));
  } else {
    CallArgs(c, 0x00231940, game::kCopyQuadword, {cell + 16, cell + 32});
  }
  const u32 o = FloatAdd(R32(cell + 64), R32(cell + 68));
  W32(cell + 64, FloatBelow(o, kOneTwentyEightF) ? o : kOneTwentyEightF);
  if (FloatEqual(R32(cell + 64), kOneTwentyEightF) && FloatEqual(R32(cell + 16), R32(cell + 32)) &&
      FloatEqual(R32(cell + 20), R32(cell + 36))) {
    W8(cell + 93, 1);
    W32(cell + kStep, game::kPanelOpen);
  }
}

// The panel's open step: waits for the close request.
void F_00231A78(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (R8(cell + 92) == 0) return;
  const u32 centre = FloatMul(FloatAdd(R32(cell + 36), R32(cell + 44)), kHalfF);
  W8(cell + 93, 2);
  W32(cell + kStep, game::kPanelClosing);
  W32(cell + 68, R32(kPanelAlphaStep));
  W32(cell + 48, kZeroF);
  W32(cell + 52, kZeroF);
  W32(cell + 80, centre);
  W32(cell + 56, kZeroF);
  W32(cell + 60, kZeroF);
  W32(cell + 88, 0);
}

// The panel's closing step.
void F_00231AD8(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (R8(cell + 93) != 2) return;
  const i32 n = RS32(cell + 88);
  W32(cell + 88, static_cast<u32>(n + 1));
  const u32 v = FloatAdd(R32(cell + 60), R32(kPanelCloseSpeed));
  W32(cell + 60, v);
  const u32 square = static_cast<u32>((n + 2) * (n + 2));
  const u32 h = FloatAdd(R32(cell + 56), FloatMul(R32(kPanelCloseSpread), FloatFromInt(square)));
  W32(cell + 56, h);
  const u32 top = FloatAdd(R32(cell + 20), v);
  const u32 centre = R32(cell + 80);
  if (FloatBelow(top, centre)) {
    W32(cell + 16, FloatSub(R32(cell + 16), h));
    W32(cell + 20, top);
    W32(cell + 28, FloatSub(R32(cell + 28), v));
    W32(cell + 24, FloatAdd(R32(cell + 24), h));
  } else {
    W32(cell + 28, centre);
    W32(cell + 20, centre);
  }
  const u32 o = FloatSub(R32(cell + 64), R32(cell + 68));
  if (FloatBelow(kZeroF, o)) {
    W32(cell + 64, o);
  } else {
    W32(cell + 64, kZeroF);
    W8(cell + 93, 3);
    W32(cell + kStep, 0);
  }
}

// ---- record cells of kinds 7 and 8, the pulse step ----

namespace {

void RecordCell(Context& c, u32 entry, u32 kind, u32 words, u32 copy) {
  const u32 s = Lo(c, kA1);
  Frame frame(c, 16);
  const u32 cell = TakeCell(c, entry + 8, Lo(c, kA0));
  if (cell != 0) {
    W8(cell + kKind, kind);
    for (u32 k = 0; k < words; ++k) W64(cell + 16 + 8 * k, R64(s + 8 * k));
    CallArgs(c, entry + 16, copy, {cell + 16, s});
  }
  Set(c, kV0, cell);
}

}  // namespace

// Kind-7 record cell from the 64-byte record at a1, pool a0.
void F_00231BD0(lifted::Context& c) { RecordCell(c, game::kOverlayCell, 7, 8, game::kCopyQuadword); }

// Kind-8 record cell from the 48-byte record at a1, pool a0.
void F_00231C68(lifted::Context& c) { RecordCell(c, game::kKind8, 8, 6, game::kCopyQuad); }

// The pulse step: the value at a0 + 32 moved by a0 + 40 between 32 and 224.
void F_00231CF0(lifted::Context& c) {
  const u32 r = Lo(c, kA0);
  const i32 value = RS32(r + 32), step = RS32(r + 40);
  if (R8(r + 48) != 0) {
    i32 v = value - step;
    if (v < 33) {
      W8(r + 48, 0);
      v = 32;
    }
    W32(r + 32, static_cast<u32>(v));
  } else {
    const i32 v = value + step;
    if (v > 223) {
      W8(r + 48, 1);
      W32(r + 32, 224);
    } else {
      W32(r + 32, static_cast<u32>(v));
    }
  }
}

// ---- the picture view ----

namespace {

constexpr u32 kViewRest = 0x0022EAF8;
constexpr u32 kBlocks[8] = {0x0022EAA0, 0x0022EAAC, 0x0022EAB8, 0x0022EAC4,
                            0x0022EAD0, 0x0022EADC, 0x0022EAE8, 0x0022EAF0};
constexpr i32 kStepX[8] = {-1, 1, -1, 1, 0, 0, -1, 1};
constexpr i32 kStepY[8] = {-1, -1, 1, 1, -1, 1, 0, 0};

bool ViewNamed(u32 t) {
  if (t == game::kViewEntry) return true;
  for (u32 b : kBlocks)
    if (t == b) return true;
  return false;
}

}  // namespace

// The picture view's appearing step.
void F_0022E930(lifted::Context& c) {
  const u32 v = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x0022E938, game::kViewLayout, {v});
  const u32 rect = R32(v + 104), sel = R32(v + 108), grid = R32(v + 112);
  if (rect != 0) W32(rect + 36, R32(rect + 36) + 16);
  if (sel != 0) W32(sel + 48, R32(sel + 48) + 16);
  if (grid != 0) W32(grid + 60, R32(grid + 60) + 16);
  const u32 panel = R32(v + 48);
  if (panel != 0 && RS8(panel + 93) == 1) {
    if (rect != 0) W32(rect + 36, 128);
    if (sel != 0) W32(sel + 48, 128);
    if (grid != 0) W32(grid + 60, 128);
    W32(v + kStep, game::kViewEntry);
    W8(v + 157, 1);
  }
}

// The picture view's shown step: scrolling through the table of step blocks, the selection and
// grid cells, the cursor and the pop-up panel.
void F_0022E9F0(lifted::Context& c) {
  const u32 v = Lo(c, kA0);
  Frame frame(c, 16);
  StretchEntry entry;
  u32 at = game::kViewEntry;
  i32 dx = 0, dy = 0;
  bool scroll = false;
  for (;;) {
    entry.Charge(c, at, NextNamed(at, game::kViewEnd, ViewNamed));
    if (at == game::kViewEntry) {
      if (RS8(v + 153) != 0) {
        const u32 panel = R32(v + 48);
        if (panel != 0) W8(panel + 92, 1);
        W32(v + kStep, game::kViewEnd);
        W8(v + 157, 2);
        return;
      }
      const bool held = R8(game::kPadCross) != 0 || R8(R32(game::kAuxWord) + 0x50) != 0;
      if (RS8(v + 155) != 0 && RS8(v + 154) != 0 && held) {
        const u32 d = static_cast<u32>(RS8(v + 152));
        if (d < 8) {
          const u32 target = R32(game::kScrollTable + 4 * d);
          if (!entry.Jump(target, game::kViewEntry, game::kViewEnd, ViewNamed, at)) {
            frame.Leave();
            lifted::TailCall(c, target);
            return;
          }
          continue;
        }
      }
      entry.Enter(kViewRest);
      entry.Charge(c, kBlocks[7], game::kViewEnd);
      break;
    }
    u32 b = 0;
    while (kBlocks[b] != at) ++b;
    dx = kStepX[b];
    dy = kStepY[b];
    scroll = true;
    if (b != 7) {
      at = kBlocks[7];
      entry.Enter(kViewRest);
      entry.Charge(c, at, game::kViewEnd);
    }
    break;
  }
  // At the end of the last block's stretch: the picture stepped within its 128 x 128, the
  // selection and the grid offsets, the cursor, and the pop-up opened or closed.
  const u32 p = R32(v + 128);
  if (scroll) {
    const i32 nx = RS32(p + 0) + dx;
    if (nx >= 0 && nx + RS32(p + 8) < 129) W32(p + 0, static_cast<u32>(nx));
    const i32 ny = RS32(p + 4) + dy;
    if (ny >= 0 && ny + RS32(p + 12) < 129) W32(p + 4, static_cast<u32>(ny));
  }
  const i32 x = RS32(p + 0), y = RS32(p + 4);
  const u32 sel = R32(v + 108);
  if (sel != 0) {
    W32(sel + 28, static_cast<u32>(x));
    W32(sel + 32, static_cast<u32>(y));
    W32(sel + 36, static_cast<u32>(x + RS32(p + 8)));
    W32(sel + 40, static_cast<u32>(y + RS32(p + 12)));
  }
  const u32 grid = R32(v + 112);
  if (grid != 0) {
    const i32 k = RS32(grid + 32);
    if (k != 0) {
      const i32 rx = x % k, ry = y % k;
      W32(grid + 48, static_cast<u32>(rx == 0 ? 0 : k - rx));
      W32(grid + 52, static_cast<u32>(ry == 0 ? 0 : k - ry));
    }
  }
  CallArgs(c, 0x0022EAF8 + 8, game::kViewCursor, {v});
  if (RS8(v + 154) != 0) {
    if (R32(v + 124) == 0) {
      CallArgs(c, 0x0022EAF8 + 16, game::kPopUp, {336, 56, 288, 288, 0});
      W32(v + 124, Lo(c, kV0));
    }
  } else if (R32(v + 124) != 0) {
    W8(R32(v + 124) + 58, 1);
    W32(v + 124, 0);
  }
}

// The picture view's closing step: fade out, then release every part once the panel is closed.
void F_0022EC30(lifted::Context& c) {
  const u32 v = Lo(c, kA0);
  Frame frame(c, 16);
  CallArgs(c, 0x0022EC38, game::kViewLayout, {v});
  const u32 fades[5][2] = {{104, 36}, {108, 48}, {112, 60}, {116, 36}, {120, 48}};
  for (const auto& [slot, alpha] : fades) {
    const u32 cell = R32(v + slot);
    if (cell != 0) FadeDown(cell + alpha, 25);
  }
  for (u32 slot = 84; slot <= 100; slot += 4) {
    lifted::LoopHead(c, game::kViewEnd);
    const u32 cell = R32(v + slot);
    if (cell != 0) FadeDown(cell + 48, 25);
  }
  const u32 panel = R32(v + 48);
  if (panel != 0 && RS8(panel + 93) != 3) return;
  for (u32 slot : {48u, 104u, 108u, 112u, 116u, 120u}) ReleaseSlot(v + slot);
  for (u32 slot = 52; slot <= 80; slot += 4) {
    lifted::LoopHead(c, game::kViewEnd);
    ReleaseSlot(v + slot);
  }
  for (u32 slot = 84; slot <= 100; slot += 4) {
    lifted::LoopHead(c, game::kViewEnd);
    ReleaseSlot(v + slot);
  }
  W32(v + kStep, 0);
  W8(v + 157, 3);
}

// ---- the grid widget: interactive step, sub-screen phase, collapse and closing ----

namespace {

u32 Item(u32 w, u32 i) { return R32(w + kItems + 4 * i); }

}  // namespace

// The grid widget's interactive step (phase 1) and its sub-screen phase (phase 7).
void F_0022F600(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  Frame frame(c, 16);
  CallSites site(0x0022F608);
  const u32 s_colour = site.Next(), s_frame = site.Next(), s_sound = site.Next(), s_selector = site.Next();
  const u32 s_list = site.Next(), s_task = site.Next(), s_picture = site.Next(), s_screen = site.Next();
  const u32 s_close = site.Next(), s_return = site.Next(), s_pixel = site.Next();
  i32 s = RS8(w + kSelected);
  if (R32(w + kColourSlot) != 0) {
    CallArgs(c, s_colour, game::kColourOf, {R32(w + kColourIndex)});
    W32(R32(w + kColourSlot) + 40, Lo(c, kV0));
  }
  const u32 pointer = R32(game::kAuxWord);
  const i32 phase = RS8(w + kPhase);
  if (phase == 1) {
    W8(w + kTakeDown, 0);
    if (RS8(w + kExit) != 0) {
      for (u32 i = 0; i < 16; ++i) {
        lifted::LoopHead(c, game::kInteractive);
        W8(Item(w, i) + 42, 1);
      }
      if (R32(w + kFrameSlot) != 0) W8(R32(w + kFrameSlot) + 58, 1);
      W8(R32(w + kCursorSub) + 88, 1);
      W8(R32(w + kView) + 153, 1);
      W8(R32(w + kColourSub) + 80, 1);
      W8(R32(w + kGroup) + 48, 1);
      W8(R32(w + kLabel1) + 24, 1);
      W8(R32(w + kValue1) + 45, 1);
      W8(R32(w + kLabel2) + 24, 1);
      W8(R32(w + kTextSlot) + 37, 1);
      W8(R32(w + kValue2) + 45, 1);
      W8(R32(w + kValue3) + 45, 1);
      W8(R32(w + kPicture) + 36, 1);
      CallArgs(c, s_close, game::kTimedClose, {R32(w + kFrameSprite)});
      W8(w + kPhase, 2);
      W32(w + kStep, game::kGridWidgetClosing);
      return;
    }
    const u32 group = R32(w + kGroup);
    bool input = RS8(group + 49) != 0;
    if (input && R32(w + kFrameSlot) == 0) {
      CallArgs(c, s_frame, game::kPopUp, {16, 56, 312, 152, 0});
      W32(w + kFrameSlot, Lo(c, kV0));
      input = false;
    }
    if (input && RS8(R32(w + kFrameSlot) + 59) != 1) input = false;
    if (input) {
      bool moved = false;
      if (HoldRepeatsAt(game::kUp + 0)) {
        if (s < 4) s += 16;
        s -= 4;
        PlaySound(c, s_sound, 1001);
        moved = true;
      } else if (HoldRepeatsAt(game::kUp + 1)) {
        if (s + 4 >= 16) s -= 16;
        s += 4;
        PlaySound(c, s_sound, 1001);
        moved = true;
      }
      if (HoldRepeatsAt(game::kUp + 2)) {
        s = (s & 3) == 0 ? s + 3 : s - 1;
        PlaySound(c, s_sound, 1001);
        moved = true;
      } else if (HoldRepeatsAt(game::kUp + 3)) {
        s = (s & 3) == 3 ? s - 3 : s + 1;
        PlaySound(c, s_sound, 1001);
        moved = true;
      }
      const i32 wheel = RS16(pointer + 0x4C);
      if (wheel != 0) {
        s -= wheel;
        if (s >= 16) {
          s = 0;
        } else if (s < 0) {
          s = 15;
        }
        PlaySound(c, s_sound, 1001);
        moved = true;
      }
      if (!moved) {
        if (R8(game::kUp + 5) == 1 || R8(pointer + 0x50) == 1) {
          CallArgs(c, s_selector, game::kScreenSelector, {w});
        } else if (R8(game::kUp + 6) == 1) {
          if (R32(w + kListCount) != 0) {
            CallArgs(c, s_list, game::kRunRotation, {w});
            PlaySound(c, s_sound, 1006);
          }
        } else if (R8(game::kUp + 8) == 1 || R8(game::kUp + 11) == 1 || R8(pointer + 0x52) == 1) {
          PlaySound(c, s_sound, 1006);
          CallArgs(c, s_task, game::kGridStart, {R32(w + kColourSub), 16, 0, 0, 1});
          CallArgs(c, s_picture, game::kLabelText, {R32(w + kPicture), 17, 0});
          W8(w + kPhase, 7);
        } else if (R8(game::kUp + 7) == 1 || R8(pointer + 0x51) == 1) {
          PlaySound(c, s_sound, 1017);
          CallArgs(c, s_screen, game::kSubScreen2,
                   {R32(w + kGroup), R32(w + kPicture), w + kListCount, w + kListPos, R32(w + kRecordWord)});
          W32(w + kSubScreen, Lo(c, kV0));
          W8(w + kPhase, 7);
        }
      }
    }
  } else if (phase == 7) {
    if (R32(w + kFrameSlot) != 0) {
      W8(R32(w + kFrameSlot) + 58, 1);
      W32(w + kFrameSlot, 0);
    }
    const u32 sub = R32(w + kColourSub);
    const bool sub_ready = sub != 0 && RS8(sub + 83) == 7 && RS8(R32(w + kGroup) + 49) == 1;
    const u32 screen = R32(w + kSubScreen);
    const u32 view = R32(w + kView);
    if (screen == 0) {
      if (sub_ready) {
        W8(w + kPhase, 1);
        if (R32(w + kFrameSlot) == 0) {
          CallArgs(c, s_frame, game::kPopUp, {16, 56, 312, 152, 0});
          W32(w + kFrameSlot, Lo(c, kV0));
        }
        CallArgs(c, s_picture, game::kLabelText, {R32(w + kPicture), static_cast<u32>(RS8(w + kSelected)), 0});
      }
    } else if (RS8(screen + 37) != 0) {
      if (R32(screen + 32) == 0x30064) W8(w + kExit, 1);
      W8(screen + kRelease, 1);
      W32(w + kSubScreen, 0);
      CallArgs(c, s_picture, game::kLabelText, {R32(w + kPicture), static_cast<u32>(RS8(w + kSelected)), 0});
      const i32 r = RS16(screen + 32);
      if (r != 15 && view != 0) W8(view + 154, 0);
      if (r == 0 || r == 8 || r == 9 || r == 15) {
        CallArgs(c, s_return, game::kGridReturn, {w, static_cast<u32>(RS8(w + kSelected))});
      } else {
        W8(w + kPhase, 1);
      }
    } else if (RS8(w + kTakeDown) == 0) {
      if (RS8(screen + 40) != 0 && RS32(w + kListCount) > 0 && RS8(screen + 36) == 1 && R8(game::kUp + 6) == 1) {
        CallArgs(c, s_list, game::kRunRotation, {w});
        PlaySound(c, s_sound, 1006);
      }
      if (RS8(screen + 36) == 7) {
        if (sub_ready) {
          W8(screen + 36, 1);
          const i32 r = RS16(screen + 32);
          if (static_cast<u32>(r) < 10) lifted::UnknownCase(game::kInteractive, static_cast<u32>(r));
        }
      } else if (RS8(screen + 36) == 1 && RS8(screen + 39) != 0) {
        if (R8(game::kUp + 8) == 1 || R8(game::kUp + 11) == 1 || R8(pointer + 0x52) == 1) {
          PlaySound(c, s_sound, 1006);
          const i32 r = RS16(screen + 32), q = RS16(screen + 34);
          CallArgs(c, s_task, game::kGridStart,
                   {R32(w + kColourSub), static_cast<u32>(r), static_cast<u32>(q), r == 0 ? 1u : 0u, 1});
          if (view != 0) W8(view + 154, 0);
          W8(screen + 36, 7);
          CallArgs(c, s_picture, game::kLabelText, {R32(w + kPicture), 17, 0});
        }
        if (R8(game::kUp + 4) == 1 && view != 0 && RS8(view + 155) == 0 && RS16(screen + 32) != 0) {
          CallArgs(c, s_pixel, game::kGridGet, {R32(R32(view + 132)), R32(R32(view + 136))});
          W32(w + kColourIndex, Lo(c, kV0));
        }
      }
    }
  }
  const i32 now = RS8(w + kSelected);
  if (s != now) {
    W8(Item(w, static_cast<u32>(now)) + 41, 0);
    W8(Item(w, static_cast<u32>(s)) + 41, 1);
    W8(w + kSelected, static_cast<u32>(s));
    CallArgs(c, s_picture, game::kLabelText, {R32(w + kPicture), static_cast<u32>(s), 0});
  }
}

// Collapse to item a1, or take the page down with a1 = -1; v0 = 1.
void F_0022F470(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  const i32 n = static_cast<i32>(Lo(c, kA1));
  Frame frame(c, 16);
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, game::kCollapse);
    if (static_cast<i32>(i) != n) W8(Item(w, i) + 42, 1);
  }
  if (n >= 0) CallArgs(c, 0x0022F478, game::kItemAim, {Item(w, static_cast<u32>(n)), 0});
  if (n == -1) {
    W8(R32(w + kCursorSub) + 88, 1);
    W8(R32(w + kView) + 153, 1);
    W8(R32(w + kColourSub) + 80, 1);
    W8(R32(w + kLabel1) + 24, 1);
    W8(R32(w + kValue1) + 45, 1);
    W8(R32(w + kLabel2) + 24, 1);
    W8(R32(w + kTextSlot) + 37, 1);
    W8(R32(w + kValue2) + 45, 1);
    W8(R32(w + kValue3) + 45, 1);
    W8(R32(w + kFrameSprite) + 113, 1);
    W8(w + kTakeDown, 1);
  }
  if (R32(w + kFrameSlot) != 0) W8(R32(w + kFrameSlot) + 58, 1);
  W8(w + kPhase, 2);
  W32(w + kStep, game::kGridWidgetClosing);
  W32(w + kFrameSlot, 0);
  Set(c, kV0, 1);
}

// The grid widget's closing step after a collapse, a take-down or an exit; v0 = 1.
void F_0022FE40(lifted::Context& c) {
  const u32 w = Lo(c, kA0);
  Set(c, kV0, 1);
  const u32 t = R32(w + kColourSlot);
  bool waiting = false;
  for (u32 i = 0; i < 16; ++i) {
    lifted::LoopHead(c, game::kGridWidgetClosing);
    const u32 g = Item(w, i);
    if (g == 0) continue;
    if (RS8(g + 43) == 3) {
      ReleaseSlot(w + kItems + 4 * i);
      continue;
    }
    if (static_cast<i32>(i) == RS8(w + kSelected)) continue;
    waiting = true;
    break;
  }
  if ((RS8(w + kExit) != 0 || RS8(w + kTakeDown) != 0) && t != 0) FadeDown(t + 36, 25);
  if (waiting) return;
  if (RS8(w + kExit) != 1 && RS8(w + kTakeDown) != 1) {
    W8(w + kPhase, 7);
    W32(w + kStep, game::kInteractive);
    return;
  }
  const u32 waits[3][2] = {{kColourSub, 83}, {kCursorSub, 89}, {kView, 157}};
  for (const auto& [slot, state] : waits) {
    const u32 part = R32(w + slot);
    if (part == 0) continue;
    if (R8(part + state) != 3) return;
    ReleaseSlot(w + slot);
  }
  for (u32 slot : {kLabel1, kValue1, kLabel2, kTextSlot, kValue2, kValue3, kFrameSprite, kColourSlot})
    ReleaseSlot(w + slot);
  if (RS8(w + kExit) == 0) {
    W8(w + kPhase, 7);
    W32(w + kStep, game::kInteractive);
    return;
  }
  ReleaseSlot(w + kGroup);
  ReleaseSlot(w + kPicture);
  W8(w + kPhase, 3);
  W32(w + kStep, 0);
}

// ---- the GS state switches ----

// Ordinary blending after the cell.
void F_00230D58(lifted::Context& c) {
  PutArgs(c, {0x42, 0x44});
  lifted::TailCall(c, game::kGsRegister);
}

// Additive blending.
void F_00230D68(lifted::Context& c) {
  PutArgs(c, {0x42, 0x48});
  lifted::TailCall(c, game::kGsRegister);
}

// Depth test GREATER.
void F_00230D78(lifted::Context& c) {
  PutArgs(c, {0x47, 0x70000});
  lifted::TailCall(c, game::kGsRegister);
}

// Depth test ALWAYS.
void F_00230D88(lifted::Context& c) {
  PutArgs(c, {0x47, 0x30000});
  lifted::TailCall(c, game::kGsRegister);
}

// The pool 5 state and both draw environments' scissors written again.
void F_00230D98(lifted::Context& c) {
  Frame frame(c, 16);
  CallArgs(c, 0x00230DA0, game::kGsRegister, {0x14, 0});
  CallArgs(c, 0x00230DA8, game::kGsRegister, {0x42, 0x48});
  CallArgs(c, 0x00230DB0, game::kGsRegister, {0x47, 0x7000F});
  c.gpr[kA0] = R64(0x003EFAF8);
  c.gpr[kA1] = R64(0x003EFAF0);
  CallFrom(c, 0x00230DB8, game::kGsRegister);
  c.gpr[kA0] = R64(0x003EFBE8);
  c.gpr[kA1] = R64(0x003EFBE0);
  CallFrom(c, 0x00230DC0, game::kGsRegister);
}

// ---- text ----

namespace {

// A single byte c written at d: as it is below 0x80, else after the single-shift 0x8E.
void SingleByte(u32 d, u32 c) {
  if (c < 0x80) {
    W8(d, c);
  } else {
    W8(d, 0x8E);
    W8(d + 1, c);
  }
}

}  // namespace

// One Shift-JIS character at a0 to EUC-JP at a1; v0 = 1 written, 0 rejected.
void F_002309E8(lifted::Context& c) {
  const u32 s = Lo(c, kA0), d = Lo(c, kA1);
  const u32 lead = R8(s), trail = R8(s + 1);
  if (lead == 0) {
    SingleByte(d, trail);
    Set(c, kV0, 1);
    return;
  }
  u32 row = (lead < 0xA0 ? 2 * lead - 0xE1 : 2 * lead - 0x161) & 0xFF;
  u32 cell = 0;
  if (trail < 0x9F) {
    cell = (trail < 0x80 ? trail - 0x1F : trail - 0x20) & 0xFF;
  } else {
    cell = (trail - 0x7E) & 0xFF;
    row = (row + 1) & 0xFF;
  }
  if (row == 0) {
    SingleByte(d, cell);
    Set(c, kV0, 1);
    return;
  }
  const u32 low = cell & 0x7F;
  if (low < 0x20 || low > 0x7E || row < 0x20 || row > 0x7E) {
    Set(c, kV0, 0);
    return;
  }
  W8(d, row | 0x80);
  W8(d + 1, low | 0x80);
  Set(c, kV0, 1);
}

// Signed decimal text of a1 at a0, right-aligned in width a3, '+' with a2.
void F_00230AC8(lifted::Context& c) {
  const u32 b = Lo(c, kA0);
  const i32 value = static_cast<i32>(Lo(c, kA1));
  const bool plus = Lo(c, kA2) != 0;
  const i32 width = static_cast<i32>(Lo(c, kA3));
  if (value == 0) {
    const i32 l = width < 1 ? 1 : width;
    for (i32 i = 0; i < l - 1; ++i) {
      lifted::LoopHead(c, game::kFormatNumber);
      W8(b + static_cast<u32>(i), 0x20);
    }
    W8(b + static_cast<u32>(l - 1), 0x30);
    W8(b + static_cast<u32>(l), 0);
    return;
  }
  const u32 m = value < 0 ? 0u - static_cast<u32>(value) : static_cast<u32>(value);
  i32 digits = 0;
  for (u32 t = m; t != 0; t /= 10) {
    lifted::LoopHead(c, game::kFormatNumber);
    ++digits;
  }
  const i32 need = digits + (value < 0 || plus ? 1 : 0);
  i32 l = need;
  if (need < width) {
    for (i32 i = 0; i < width; ++i) {
      lifted::LoopHead(c, game::kFormatNumber);
      W8(b + static_cast<u32>(i), 0x20);
    }
    l = width;
  }
  if (value < 0) {
    W8(b, 0x2D);
  } else if (plus) {
    W8(b, 0x2B);
  }
  u32 t = m;
  for (i32 k = 0; k < digits; ++k) {
    lifted::LoopHead(c, game::kFormatNumber);
    W8(b + static_cast<u32>(l - 1 - k), 0x30 + t % 10);
    t /= 10;
  }
  W8(b + static_cast<u32>(l), 0);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x0022E930, F_0022E930, nullptr, 192},
    {0x0022E9F0, F_0022E9F0, nullptr, 576},
    {0x0022EC30, F_0022EC30, nullptr, 536},
    {0x0022EE48, F_0022EE48, nullptr, 304},
    {0x0022EF78, F_0022EF78, nullptr, 96},
    {0x0022EFD8, F_0022EFD8, nullptr, 1176},
    {0x0022F470, F_0022F470, nullptr, 400},
    {0x0022F600, F_0022F600, nullptr, 2112},
    {0x0022FE40, F_0022FE40, nullptr, 520},
    {0x00230048, F_00230048, nullptr, 248},
    {0x00230140, F_00230140, nullptr, 584},
    {0x00230388, F_00230388, nullptr, 64},
    {0x002303C8, F_002303C8, nullptr, 136},
    {0x00230450, F_00230450, nullptr, 88},
    {0x002304A8, F_002304A8, nullptr, 440},
    {0x00230660, F_00230660, nullptr, 904},
    {0x002309E8, F_002309E8, nullptr, 224},
    {0x00230AC8, F_00230AC8, nullptr, 360},
    {0x00230C30, F_00230C30, nullptr, 128},
    {0x00230CB0, F_00230CB0, nullptr, 168},
    {0x00230D58, F_00230D58, nullptr, 16},
    {0x00230D68, F_00230D68, nullptr, 16},
    {0x00230D78, F_00230D78, nullptr, 16},
    {0x00230D88, F_00230D88, nullptr, 16},
    {0x00230D98, F_00230D98, nullptr, 96},
    {0x00230DF8, F_00230DF8, nullptr, 168},
    {0x00230EA0, F_00230EA0, nullptr, 128},
    {0x00230F20, F_00230F20, nullptr, 128},
    {0x00230FA0, F_00230FA0, nullptr, 144},
    {0x00231030, F_00231030, nullptr, 144},
    {0x002310C0, F_002310C0, nullptr, 144},
    {0x00231150, F_00231150, nullptr, 256},
    {0x00231250, F_00231250, nullptr, 160},
    {0x002312F0, F_002312F0, nullptr, 88},
    {0x00231348, F_00231348, nullptr, 344},
    {0x002314A0, F_002314A0, nullptr, 336},
    {0x002315F0, F_002315F0, nullptr, 528},
    {0x00231800, F_00231800, nullptr, 312},
    {0x00231938, F_00231938, nullptr, 320},
    {0x00231A78, F_00231A78, nullptr, 96},
    {0x00231AD8, F_00231AD8, nullptr, 248},
    {0x00231BD0, F_00231BD0, nullptr, 152},
    {0x00231C68, F_00231C68, nullptr, 136},
    {0x00231CF0, F_00231CF0, nullptr, 88},
};
// clang-format on
