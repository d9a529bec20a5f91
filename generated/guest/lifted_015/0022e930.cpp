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
//    targets the description gives by pool, not by code address: it is written in the plain form,
//    dispatching on the pool number (0: 608 cells; 2 and 4: 16; 1, 3 and 5: 128), and charges one
//    unit a call at its entry (plus one per scanned cell). A pool number outside 0 to 5 takes no
//    cell (v0 = 0, nothing written).
//  - The picture view's shown step 0x22e9f0 is written in the per-instruction form over its named
//    addresses: its entry and the eight scroll step blocks 0x22eaa0 ... 0x22eaf0. The code after
//    the blocks (the bounds tests, the selection and grid cells, the cursor and the pop-up panel)
//    lies at no given address; it is charged with the stretch that starts at the last block, which
//    sets its step pair in its first two instructions: the other blocks, and the paths that do not
//    scroll, continue there at 0x22eaf8.
//  - Routines that hand records to constructors by address build them in their own frame: the
//    root cell's creation in a 64-byte frame (the 45-byte kind-1 record at its base); the grid
//    widget's build-up in a 176-byte frame (the three layout rectangles at +0, the value cell
//    record at +48, the text cell record at +80, the colour rectangle record at +112).
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// The arena: the six pool pointer words, the pools' offsets and the direct GIF buffer's index.
constexpr u32 kPoolWords = 0x00426130, kGifHalfIndex = 0x004415FC;
constexpr u32 kArenaCells = 1024, kCellBytes = 256, kArenaBytes = 0x40000;

// Cell header.
constexpr u32 kKind = 0, kInUse = 1, kRelease = 2, kDrawEnable = 3, kStep = 4, kAfterDraw = 8;

// Float bit patterns of the instructions.
constexpr u32 kZeroF = 0x00000000, kHalfF = 0x3F000000, kEighthF = 0x3E000000, kSixteenF = 0x41800000;
constexpr u32 kFiftyF = 0x42480000, kSixtyFourF = 0x42800000, kOneTwentyEightF = 0x43000000;
constexpr u32 kThreeQuartersF = 0x3F400000, kFortyEightF = 0x42400000;

// Game data floats.
constexpr u32 kSpriteCloseSpeed = 0x0044006C, kSpriteCloseSpread = 0x00440070;
constexpr u32 kPulseDown = 0x00440074, kPulseUp = 0x00440078;
constexpr u32 kPanelAlphaStep = 0x0044007C, kPanelCloseSpeed = 0x00440080, kPanelCloseSpread = 0x00440084;

// Routines called.
constexpr u32 kAllocate = 0x00230CB0, kQuadCopy = 0x00276440, kQuadCopy2 = 0x00276450;
constexpr u32 kSpriteCell = 0x00231150, kSpriteAppear = 0x00231250, kSpriteClose = 0x002312F0;
constexpr u32 kSpriteAppearing = 0x00231348, kSpriteClosing = 0x002314A0, kSpriteShown = 0x002315F0;
constexpr u32 kTextStep = 0x00230FA0, kValueStep = 0x002310C0;
constexpr u32 kPanelOpening = 0x00231938, kPanelOpen = 0x00231A78, kPanelClosing = 0x00231AD8;
constexpr u32 kGsRegister = 0x00232440, kImageUpload = 0x00232510, kFlushCache = 0x002833A0;
constexpr u32 kVsyncWait = 0x00281BA0, kDrawOffset = 0x00282A90, kPutBuffer = 0x00281B40;
constexpr u32 kProbe = 0x00280E80, kRead = 0x00281050, kRpcWait = 0x00280FD0;
constexpr u32 kPointerReset = 0x00230450;

// ---- small shared pieces ----

// v0 of the allocator for pool, called from site.
u32 TakeCell(Context& c, u32 site, u32 pool) {
  CallArgs(c, site, kAllocate, {pool});
  return Lo(c, kV0);
}

// An EE float compare: a < b.
bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// Release byte of the cell held in the word at slot set, and the slot cleared (nothing when 0).
[[maybe_unused]] void ReleaseSlot(u32 slot) {
  const u32 cell = R32(slot);
  if (cell != 0) {
    W8(cell + kRelease, 1);
    W32(slot, 0);
  }
}

// A signed 32-bit word lowered by step, 0 when that is negative.
[[maybe_unused]] void FadeDown(u32 a, i32 step) {
  const i32 v = RS32(a) - step;
  W32(a, static_cast<u32>(v < 0 ? 0 : v));
}

}  // namespace

// ---- the arena ----

// Arena reset: the pool pointers of the arena at a0, every cell free, the GIF buffer's index 0;
// v0 = the first address after the arena.
void F_00230C30(lifted::Context& c) {
  const u32 a = Lo(c, kA0);
  W32(kPoolWords + 0, a);
  W32(kPoolWords + 4, a + 0x26000);
  W32(kPoolWords + 20, a + 0x38000);
  W32(kPoolWords + 8, a + 0x2E000);
  W32(kPoolWords + 12, a + 0x2F000);
  W32(kPoolWords + 16, a + 0x37000);
  for (u32 n = 0; n < kArenaCells; ++n) {
    lifted::LoopHead(c, 0x00230C30);
    W8(a + kCellBytes * n + kInUse, 0);
  }
  W32(kGifHalfIndex, 0);
  Set(c, kV0, a + kArenaBytes);
}

// Pool allocator: the first free cell of pool a0, its header set; v0 = the cell or 0.
void F_00230CB0(lifted::Context& c) {
  lifted::LoopHead(c, 0x00230CB0);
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
  const u32 first = R32(kPoolWords + 4 * p);
  for (u32 i = 0; i < n; ++i) {
    lifted::LoopHead(c, 0x00230CB0);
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
    CallArgs(c, 0x00230EB0, kQuadCopy2, {cell + 16, s});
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
void F_00230F20(lifted::Context& c) { FadingCell(c, 0x00230F20, 2, kTextStep, 24, 37); }

// Fading step of a text cell.
void F_00230FA0(lifted::Context& c) { FadingStep(c, 28, 37, 38); }

// Kind-3 value cell from the 32-byte record at a1, pool a0, with its fading step.
void F_00231030(lifted::Context& c) { FadingCell(c, 0x00231030, 3, kValueStep, 32, 45); }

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
    W32(cell + kStep, kSpriteShown);
    CallArgs(c, 0x00231160, kQuadCopy, {cell + 48, rect});
    CallArgs(c, 0x00231168, kQuadCopy, {cell + 32, rect});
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
  W32(cell + kStep, kSpriteAppearing);
}

// Enters the closing state.
void F_002312F0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  W8(cell + 112, 2);
  W32(cell + 84, FloatMul(FloatAdd(R32(cell + 52), R32(cell + 60)), kHalfF));
  W32(cell + kStep, kSpriteClosing);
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
  if (Less(R32(cell + 48), x0)) {
    const u32 g = FloatDiv(R32(cell + 80), acc);
    W32(cell + 32, x0);
    W32(cell + 40, FloatAdd(R32(cell + 40), step));
    W32(cell + 44, FloatAdd(R32(cell + 60), g));
    W32(cell + 36, FloatSub(R32(cell + 52), g));
  } else {
    CallArgs(c, 0x00231350, kQuadCopy, {cell + 32, cell + 48});
  }
  const i32 a = RS32(cell + 96) + RS32(cell + 100);
  W32(cell + 96, static_cast<u32>(a < 128 ? a : 128));
  if (RS32(cell + 96) == 128 && FloatValue(R32(cell + 32)) == FloatValue(R32(cell + 48)) &&
      FloatValue(R32(cell + 36)) == FloatValue(R32(cell + 52))) {
    W8(cell + 112, 1);
    W32(cell + kStep, kSpriteShown);
  }
}

// The closing step.
void F_002314A0(lifted::Context& c) {
  const u32 cell = Lo(c, kA0);
  if (RS8(cell + 112) != 2) return;
  Frame frame(c, 16);
  const i32 n = RS32(cell + 104);
  W32(cell + 104, static_cast<u32>(n + 1));
  const u32 speed = FloatAdd(R32(cell + 76), R32(kSpriteCloseSpeed));
  W32(cell + 76, speed);
  const u32 y0 = FloatAdd(R32(cell + 36), speed);
  const u32 square = static_cast<u32>((n + 2) * (n + 2));
  const u32 spread = FloatAdd(R32(cell + 72), FloatMul(R32(kSpriteCloseSpread), FloatFromInt(square)));
  W32(cell + 72, spread);
  const u32 centre = R32(cell + 84);
  if (Less(y0, centre)) {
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
    CallArgs(c, 0x002314A8, kQuadCopy, {link + 32, cell + 32});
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
    lifted::TailCall(c, kSpriteClose);
    return;
  }
  if (RS8(cell + 108) == 1) {
    const u32 alpha = FloatFromInt(R32(cell + 96));
    if (RS8(cell + 111) != 0) {
      const u32 x = FloatSub(alpha, R32(kPulseDown));
      if (Less(kSixtyFourF, x)) {
        W32(cell + 96, IntFromFloat(x));
      } else {
        W8(cell + 111, 0);
        W32(cell + 96, 64);
      }
    } else {
      const u32 x = FloatAdd(R32(kPulseUp), alpha);
      if (Less(x, kOneTwentyEightF)) {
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
      CallArgs(c, 0x002315F8, kSpriteCell,
               {4, 1, static_cast<u32>(RS8(cell + 109)), cell + 32, 0xBA8038, 0xF6240, 1});
      W32(cell + 16, Lo(c, kV0));
    }
    const u32 link = R32(cell + 16);
    if (link != 0) CallArgs(c, 0x00231600, kQuadCopy, {link + 32, cell + 32});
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

[[maybe_unused]] constexpr bool kSliceFinished = false;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00230C30, F_00230C30, nullptr, 128},
    {0x00230CB0, F_00230CB0, nullptr, 168},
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
};
