// The menu windows and the menu bar object (guest 0x1b5360-0x1b78a0): the window table's
// operations by id (close request, destroy, highlight, presence test, recolour, vertical shift,
// closable flag, horizontal edges, hide and show), the close routine every window style
// installs, the three-slice window's update and draw, the bordered and alternative-style
// windows' constructors, updates and draws, and the menu bar object's constructor, update and
// draw.
//
// How these functions are written:
//  - A window is found through the 128 words of the window table at 0x1d1da00: the first
//    non-zero entry whose block's word +0, sign-extended, equals the whole register that holds
//    the id. Each entry examined is one pass of the search loop, charged one unit at the routine's
//    entry; each id of a range operation is one pass of the range loop, charged likewise.
//  - The closing step converts its factor (n + 2)^2, and the bordered draw its texel rows, as
//    unsigned words the guest's way: directly below 2^31, else the halved word (its low bit
//    kept) converted and doubled.
//  - The three updates share their opening and closing steps, each style with its own closing
//    constants.
//  - The bordered and alternative constructors, finding all 128 window-table entries in use,
//    return -1 at once, before asking for a slot, and write nothing. So does either one when
//    the slot allocator gives -1 and the constructor has no slot to fall back on (the bordered
//    one with a negative request, the alternative one always): nothing is allocated and no
//    routine word is written.
//  - The bordered constructor's scan for a free entry and the alternative one's are loops
//    charged one unit an entry examined at the routine's entry; so are the bar routines' table
//    search and their cell loops.
//  - The bar constructor makes nothing (it returns at once, writing nothing) when entries 0 to 2
//    and the overflow word of the bar table are all in use, when the layout's cell count is above
//    12 as an unsigned word (the cells would not fit the block), and when the slot allocator
//    gives -1 (no routine word is written outside the menu object table).
#include "generated/accessors.h"
#include "generated/float.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the window table and the menu object table ----

constexpr u32 kWindowEntries = 128;

// ---- menu services ----

// ---- menu words ----

// ---- the MenuWindow state block ----

constexpr u32 kId = 0, kFrames = 4, kClosing = 8, kTexture = 12;
constexpr u32 kTargetLeft = 16, kTargetTop = 20, kTargetRight = 24, kTargetBottom = 28;
constexpr u32 kStep = 48, kOvershoot = 52, kCentre = 56, kTravel = 60, kFall = 64, kNumerator = 68;
constexpr u32 kCapLeft = 72, kCapRight = 76, kAlphaStep = 80;
constexpr u32 kHighRed = 84, kHighGreen = 88, kHighBlue = 92;
constexpr u32 kBaseRed = 100, kBaseGreen = 104, kBaseBlue = 108, kFullAlpha = 112;
constexpr u32 kHighlightWord = 116, kCursorList = 120;
constexpr u32 kHidden = 124, kClosable = 125, kHighlight = 126, kItem = 130, kCloseRequest = 132, kDestroy = 133;
// The three sprite blocks, 96 bytes apart, and their fields.
constexpr u32 kMiddle = 144, kLeftCap = 240, kRightCap = 336;
constexpr u32 kX0 = 16, kY0 = 20, kX1 = 32, kY1 = 36, kRed = 48, kGreen = 52, kBlue = 56, kAlpha = 60;

constexpr u32 kHalf = 0x3F000000, kTwo = 0x40000000;
constexpr u32 kLitRed = 0x43700000, kLitGreen = 0x42DC0000, kLitBlue = 0x41700000;  // 240, 110, 15

// The entry of the first registered window whose id equals id, or -1.
i32 FindWindow(Context& c, u32 entry, u64 id) {
  for (u32 i = 0; i < kWindowEntries; ++i) {
    lifted::LoopHead(c, entry);
    const u32 p = R32(game::kMenuWindowTable + 4 * i);
    if (p != 0 && S32(R32(p)) == id) return static_cast<i32>(i);
  }
  return -1;
}
u32 WindowAt(i32 e) { return R32(game::kMenuWindowTable + 4 * static_cast<u32>(e)); }

// Every id from a0 to a1 (signed, inclusive) looked up afresh; apply(block, entry) for each one
// found; stops when apply gives false.
template <typename Apply>
void ForEachInRange(Context& c, u32 entry, Apply apply) {
  const i32 last = SLo(c, kA1);
  for (i32 id = SLo(c, kA0); id <= last; id = static_cast<i32>(static_cast<u32>(id) + 1)) {
    lifted::LoopHead(c, entry);
    const i32 e = FindWindow(c, entry, S32(static_cast<u32>(id)));
    if (e >= 0 && !apply(WindowAt(e), e)) return;
  }
}

// Clears the handler words of the window's slot, frees its block and clears its entry.
void RemoveWindow(Context& c, u32 site, u32 w, i32 e) {
  const u32 id = R32(w + kId);
  W32(game::kUpdateWords + 4 * id, 0);
  W32(game::kDrawWords + 4 * id, 0);
  W32(game::kCloseWords + 4 * id, 0);
  CallArgs(c, site, game::kHeapFree, {w});
  W32(game::kMenuWindowTable + 4 * static_cast<u32>(e), 0);
}

// x += d for the float at each of the offsets.
void AddEach(u32 w, std::initializer_list<u32> offsets, u32 d, bool subtract = false) {
  for (u32 off : offsets) W32(w + off, subtract ? FloatSub(R32(w + off), d) : FloatAdd(R32(w + off), d));
}
void SetEach(u32 w, std::initializer_list<u32> offsets, u32 v) {
  for (u32 off : offsets) W32(w + off, v);
}

constexpr u32 kMidRed = kMiddle + kRed, kLeftRed = kLeftCap + kRed, kRightRed = kRightCap + kRed;
constexpr u32 kMidAlpha = kMiddle + kAlpha, kLeftAlpha = kLeftCap + kAlpha, kRightAlpha = kRightCap + kAlpha;
constexpr u32 kMidLeft = kMiddle + kX0, kMidTop = kMiddle + kY0, kMidRight = kMiddle + kX1, kMidBottom = kMiddle + kY1;

}  // namespace

// ---- the close routine and the operations by id ----

void F_001B58E0(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowClose, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (R8(w + kDestroy) == 0) return;
  Frame frame(c, 16);
  RemoveWindow(c, game::kWindowClose + 8, w, e);
}

void F_001B5998(lifted::Context& c) {
  ForEachInRange(c, game::kCloseWindows, [](u32 w, i32) {
    W8(w + kCloseRequest, 1);
    return true;
  });
  Set(c, kV0, 1);
}

void F_001B5A18(lifted::Context& c) {
  Frame frame(c, 16);
  ForEachInRange(c, game::kDestroyWindows, [&c](u32 w, i32 e) {
    RemoveWindow(c, game::kDestroyWindows + 8, w, e);
    return true;
  });
}

void F_001B5B00(lifted::Context& c) {
  ForEachInRange(c, game::kShow, [](u32 w, i32) {
    W8(w + kHighlight, 1);
    return true;
  });
  Set(c, kV0, 1);
}

void F_001B5B80(lifted::Context& c) {
  bool found = false;
  ForEachInRange(c, game::kWindowsOpen, [&found](u32, i32) {
    found = true;
    return false;
  });
  Set(c, kV0, found ? 1 : 0);
}

void F_001B5BE8(lifted::Context& c) {
  const u32 red = FloatFromInt(Lo(c, kA2)), green = FloatFromInt(Lo(c, kA3)), blue = FloatFromInt(Lo(c, kT0));
  ForEachInRange(c, game::kColour, [&](u32 w, i32) {
    W32(w + kMiddle + kRed, red);
    W32(w + kMiddle + kGreen, green);
    W32(w + kMiddle + kBlue, blue);
    W32(w + kRightCap + kRed, red);
    W32(w + kLeftCap + kRed, red);
    W32(w + kRightCap + kGreen, green);
    W32(w + kLeftCap + kGreen, green);
    W32(w + kRightCap + kBlue, blue);
    W32(w + kLeftCap + kBlue, blue);
    return true;
  });
  Set(c, kV0, 1);
}

void F_001B5C88(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowMove, c.gpr[kA0]);
  if (e < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 w = WindowAt(e);
  if (c.gpr[kA1] == 1) {
    const u32 top = FloatSub(R32(w + kTargetTop), kTwo);
    const u32 bottom = FloatSub(R32(w + kTargetBottom), kTwo);
    W32(w + kTargetTop, top);
    W32(w + kTargetBottom, bottom);
  } else if (c.gpr[kA1] == 2) {
    const u32 bottom = FloatAdd(R32(w + kTargetBottom), kTwo);
    const u32 top = FloatAdd(R32(w + kTargetTop), kTwo);
    W32(w + kTargetTop, top);
    W32(w + kTargetBottom, bottom);
  }
  Set(c, kV0, Lo(c, kA0));
}

void F_001B5D18(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowStyle, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kClosable, Lo(c, kA1) & 0xFF);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

void F_001B5D68(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowSpan, c.gpr[kA0]);
  if (e >= 0) {
    const u32 w = WindowAt(e);
    W32(w + kTargetRight, c.fpr[13]);
    W32(w + kTargetLeft, c.fpr[12]);
    W32(w + kMidLeft, c.fpr[12]);
    W32(w + kMidRight, c.fpr[13]);
  }
  Set(c, kV0, e >= 0 ? 1 : 0);
}

void F_001B5DB8(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowFlagOn, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kHidden, 1);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

void F_001B5E28(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowFlagOff, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kHidden, 0);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

// ---- the window updates' shared steps ----

namespace {

// An unsigned word as a float, the guest's way.
u32 WordAsFloat(u32 x) {
  if ((x & 0x80000000u) == 0) return FloatFromInt(x);
  const u32 half = FloatFromInt((x >> 1) | (x & 1));
  return FloatAdd(half, half);
}

// One closing frame with the style's constants: vertical speed c1, horizontal factor c2, fade
// step c3 (guest addresses).
void ClosingStep(u32 w, u32 c1, u32 c2, u32 c3) {
  const u32 n = R32(w + kClosing);
  if (n == 0) {
    W32(w + kTravel, 0);
    W32(w + kFall, 0);
    W32(w + kCentre, FloatMul(FloatAdd(R32(w + kTargetTop), R32(w + kTargetBottom)), kHalf));
  }
  W32(w + kClosing, n + 1);
  W32(w + kFall, FloatAdd(R32(w + kFall), R32(c1)));
  W32(w + kTravel, FloatAdd(R32(w + kTravel), FloatMul(WordAsFloat((n + 2) * (n + 2)), R32(c2))));
  W32(w + kMidLeft, FloatSub(R32(w + kMidLeft), R32(w + kTravel)));
  const u32 t = FloatAdd(R32(w + kMidTop), R32(w + kFall));
  W32(w + kMidTop, FloatBelow(t, R32(w + kCentre)) ? t : R32(w + kCentre));
  W32(w + kMidRight, FloatAdd(R32(w + kMidRight), R32(w + kTravel)));
  const u32 b = FloatSub(R32(w + kMidBottom), R32(w + kFall));
  W32(w + kMidBottom, FloatBelow(R32(w + kCentre), b) ? b : R32(w + kCentre));
  const u32 fade = R32(c3);
  const u32 a = FloatSub(R32(w + kMidAlpha), fade);
  if (FloatBelow(0, a)) {
    W32(w + kMidAlpha, a);
    W32(w + kLeftAlpha, FloatSub(R32(w + kLeftAlpha), fade));
    W32(w + kRightAlpha, FloatSub(R32(w + kRightAlpha), fade));
  } else {
    W32(w + kMidAlpha, 0);
    W8(w + kDestroy, 1);
    W32(w + kRightAlpha, 0);
    W32(w + kLeftAlpha, 0);
  }
}

// One opening frame: the edges towards their targets with the overshoot, the alphas towards
// the full alpha.
void OpeningStep(u32 w) {
  const u32 s = R32(w + kStep);
  W32(w + kTravel, FloatAdd(R32(w + kTravel), s));
  const u32 l = FloatSub(R32(w + kMidLeft), s);
  if (FloatBelow(R32(w + kTargetLeft), l)) {
    const u32 q = FloatDiv(R32(w + kNumerator), R32(w + kTravel));
    W32(w + kMidLeft, l);
    W32(w + kOvershoot, q);
    W32(w + kMidTop, FloatSub(R32(w + kTargetTop), q));
  } else {
    W32(w + kMidLeft, R32(w + kTargetLeft));
    W32(w + kMidTop, R32(w + kTargetTop));
  }
  const u32 r = FloatAdd(R32(w + kMidRight), s);
  if (FloatBelow(r, R32(w + kTargetRight))) {
    const u32 q = FloatDiv(R32(w + kNumerator), R32(w + kTravel));
    W32(w + kMidRight, r);
    W32(w + kOvershoot, q);
    W32(w + kMidBottom, FloatAdd(R32(w + kTargetBottom), q));
  } else {
    W32(w + kMidRight, R32(w + kTargetRight));
    W32(w + kMidBottom, R32(w + kTargetBottom));
  }
  const u32 step = R32(w + kAlphaStep);
  const u32 a = FloatAdd(R32(w + kMidAlpha), step);
  if (FloatBelow(a, R32(w + kFullAlpha))) {
    W32(w + kMidAlpha, a);
    W32(w + kLeftAlpha, FloatAdd(R32(w + kLeftAlpha), step));
    W32(w + kRightAlpha, FloatAdd(R32(w + kRightAlpha), step));
  } else {
    SetEach(w, {kMidAlpha, kLeftAlpha, kRightAlpha}, R32(w + kFullAlpha));
  }
}

// The frame counter, which stops at 100000.
void CountFrame(u32 w) {
  const u32 frames = R32(w + kFrames);
  if (frames <= 99999) W32(w + kFrames, frames + 1);
}

// The three sprite calls of a window draw (the middle, then the caps placed beside it) from
// the site first on.
void DrawPieces(Context& c, u32 w, u32 first) {
  CallArgs(c, first, game::kSprite, {R32(w + kTexture), w + kMiddle, 1});
  W32(w + kLeftCap + kX0, FloatSub(R32(w + kMidLeft), R32(w + kCapLeft)));
  W32(w + kLeftCap + kY0, R32(w + kMidTop));
  W32(w + kLeftCap + kX1, R32(w + kMidLeft));
  W32(w + kLeftCap + kY1, R32(w + kMidBottom));
  CallArgs(c, first + 8, game::kSprite, {R32(w + kTexture), w + kLeftCap, 1});
  W32(w + kRightCap + kX0, R32(w + kMidRight));
  W32(w + kRightCap + kY0, R32(w + kMidTop));
  W32(w + kRightCap + kX1, FloatAdd(R32(w + kMidRight), R32(w + kCapRight)));
  W32(w + kRightCap + kY1, R32(w + kMidBottom));
  CallArgs(c, first + 16, game::kSprite, {R32(w + kTexture), w + kRightCap, 1});
}

void OpenSection(Context& c, u32 site) { CallArgs(c, site, game::kOpenSection, {0x47, 0x30000, 5, 1}); }

}  // namespace

// ---- the three-slice window ----

void F_001B5360(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowUpdate, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);

  if (RS32(game::kDecided) != 0 || R8(w + kCloseRequest) != 0) {
    if (R8(w + kClosable) != 0) ClosingStep(w, game::kCloseC1, game::kCloseC2, game::kCloseC3);
  } else {
    OpeningStep(w);
  }

  const bool highlight =
      R8(w + kHighlight) != 0 || (RS32(game::kScreenState) == 2 && RS32(w + kHighlightWord) != -1);
  if (highlight) {
    const u32 list = R32(w + kCursorList);
    const i32 cursor = RS32(game::kCursorCopy + 4 * list);
    const std::initializer_list<u32> reds = {kMidRed + 0, kLeftRed + 0, kRightRed + 0};
    const std::initializer_list<u32> greens = {kMidRed + 4, kLeftRed + 4, kRightRed + 4};
    const std::initializer_list<u32> blues = {kMidRed + 8, kLeftRed + 8, kRightRed + 8};
    if (cursor == RS8(w + kItem)) {
      const u32 r = FloatAdd(R32(w + kMidRed), R32(w + kHighRed));
      if (FloatBelow(r, kLitRed)) {
        W32(w + kMidRed, r);
        AddEach(w, {kLeftRed, kRightRed}, R32(w + kHighRed));
        AddEach(w, greens, R32(w + kHighGreen));
        AddEach(w, blues, R32(w + kHighBlue));
      } else {
        SetEach(w, reds, kLitRed);
        SetEach(w, greens, kLitGreen);
        SetEach(w, blues, kLitBlue);
      }
    } else {
      const u32 r = FloatSub(R32(w + kMidRed), R32(w + kHighRed));
      if (FloatBelow(R32(w + kBaseRed), r)) {
        W32(w + kMidRed, r);
        AddEach(w, {kLeftRed, kRightRed}, R32(w + kHighRed), true);
        AddEach(w, greens, R32(w + kHighGreen), true);
        AddEach(w, blues, R32(w + kHighBlue), true);
      } else {
        SetEach(w, reds, R32(w + kBaseRed));
        SetEach(w, greens, R32(w + kBaseGreen));
        SetEach(w, blues, R32(w + kBaseBlue));
      }
    }
  }
  CountFrame(w);
}

void F_001B57D0(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kWindowDraw, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (R8(w + kHidden) != 0) return;
  Frame frame(c, 16);
  const CallSites sites(game::kWindowDraw + 8);
  OpenSection(c, sites.At(0));
  DrawPieces(c, w, sites.At(1));
  CallFrom(c, sites.At(4), game::kCloseSection);
}

// ---- the bordered window ----

namespace {

constexpr u32 kBorderC2 = 0x0043FAD4, kBorderC1 = 0x0043FAD8, kBorderC3 = 0x0043FADC;
constexpr u32 kAltC2 = 0x0043FAE0, kAltC1 = 0x0043FAE4, kAltC3 = 0x0043FAE8;
constexpr u32 kOne = 0x3F800000, kQuarter = 0x3E800000, kSixteen = 0x41800000, kThirtyOne = 0x41F80000;
constexpr u32 k96 = 0x42C00000, k112 = 0x42E00000, k144 = 0x43100000;
constexpr u32 kTexU0 = 0, kTexV0 = 4, kTexU1 = 8, kTexV1 = 12;

// The lowest free window-table entry, each entry examined charged at entry; -1 when all are in use.
i32 FreeEntry(Context& c, u32 entry) {
  for (u32 i = 0; i < kWindowEntries; ++i) {
    lifted::LoopHead(c, entry);
    if (R32(game::kMenuWindowTable + 4 * i) == 0) return static_cast<i32>(i);
  }
  return -1;
}

void InstallHandlers(u32 slot, u32 update, u32 draw) {
  W32(game::kUpdateWords + 4 * slot, update);
  W32(game::kDrawWords + 4 * slot, draw);
  W32(game::kCloseWords + 4 * slot, 0x001B58E0);
}

// The ALPHA_1 selectors A = 0, B = 1, C = 0, D = 1 set one after another in the middle block's
// word +64, its other bits kept, then its FIX byte 0.
void BlendWord(u32 w) {
  const u32 at = w + kMiddle + 64;
  W64(at, R64(at) & ~u64{0x03});
  W64(at, (R64(at) & ~u64{0x0C}) | 0x04);
  W64(at, R64(at) & ~u64{0x30});
  W64(at, (R64(at) & ~u64{0xC0}) | 0x40);
  W8(w + kMiddle + 68, 0);
}

}  // namespace

void F_001B5E78(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const i32 j = FreeEntry(c, game::kBorderedWindow);
  if (j < 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kBorderedWindow + 8);
  const u32 request = R32(rec + 64);
  CallArgs(c, sites.At(0), game::kSlotAllocate, {request});
  u32 slot = Lo(c, kV0);
  if (SLo(c, kV0) == -1) {
    if (static_cast<i32>(request) < 0) {
      Set(c, kV0, 0xFFFFFFFF);
      return;
    }
    slot = request;
  }
  InstallHandlers(slot, 0x001B62C0, 0x001B6580);
  CallArgs(c, sites.At(1), game::kAllocate, {432, 0});
  const u32 w = Lo(c, kV0);
  W32(w + kId, slot);
  W32(game::kMenuWindowTable + 4 * static_cast<u32>(j), w);

  W32(w + kFrames, 0);
  W32(w + kTexture, R32(rec + 68));
  W32(w + kClosing, 0);
  W8(w + 129, R8(rec + 76));
  W32(w + kTravel, 0);
  W8(w + kItem, R8(rec + 56));
  W32(w + kHighlightWord, R32(rec + 60));
  W8(w + 128, R8(rec + 77));
  W8(w + kDestroy, 0);
  W32(w + kBaseRed, R32(rec + 32));
  W32(w + kBaseGreen, R32(rec + 36));
  W32(w + kBaseBlue, R32(rec + 40));
  W8(w + kCloseRequest, 0);
  W32(w + kFullAlpha, R32(rec + 44));
  if (RS8(rec + 76) == 2) {
    W32(w + kCapLeft, R32(rec + 16));
    W32(w + kCapRight, R32(rec + 20));
  }

  W32(w + kTargetLeft, FloatAdd(R32(rec + 0), R32(w + kCapLeft)));
  W32(w + kTargetTop, FloatAdd(R32(rec + 4), kOne));
  W32(w + kTargetRight, FloatSub(R32(rec + 8), R32(w + kCapRight)));
  W32(w + kTargetBottom, FloatSub(R32(rec + 12), kOne));
  W32(w + kHighRed, FloatMul(FloatSub(kLitRed, R32(w + kBaseRed)), kQuarter));
  W32(w + kHighGreen, FloatMul(FloatSub(kLitGreen, R32(w + kBaseGreen)), kQuarter));
  W32(w + kHighBlue, FloatMul(FloatSub(kLitBlue, R32(w + kBaseBlue)), kQuarter));
  W32(w + kAlphaStep, FloatDiv(R32(w + kFullAlpha), R32(rec + 24)));
  const u32 half = FloatMul(FloatSub(R32(w + kTargetRight), R32(w + kTargetLeft)), kHalf);
  W32(w + kStep, FloatDiv(half, FloatAdd(R32(rec + 24), kOne)));
  const u32 centre = FloatMul(FloatAdd(R32(w + kTargetRight), R32(w + kTargetLeft)), kHalf);
  W32(w + kMidLeft, centre);
  W32(w + kMidRight, centre);
  W32(w + kNumerator, FloatMul(R32(w + kStep), R32(rec + 28)));
  W32(w + kMidTop, FloatAdd(R32(rec + 4), kOne));

  W32(w + kMiddle + 40, kOne);
  W32(w + kMidRed, R32(w + kBaseRed));
  W32(w + kMiddle + 24, kOne);
  W32(w + kMidBottom, FloatSub(R32(rec + 12), kOne));
  W32(w + kMiddle + kGreen, R32(w + kBaseGreen));
  W8(w + kMiddle + 72, 1);
  W32(w + kMiddle + kBlue, R32(w + kBaseBlue));
  W32(w + kMidAlpha, 0);
  BlendWord(w);

  CallArgs(c, sites.At(2), game::kCopyBlock, {w + kLeftCap, w + kMiddle});
  CallArgs(c, sites.At(3), game::kCopyBlock, {w + kRightCap, w + kMiddle});

  if (RS8(rec + 76) == 2) {
    W32(w + kLeftCap + kTexU0, 0);
    W32(w + kLeftCap + kTexV0, ToUnsigned(c, sites.At(4), FloatAdd(R32(rec + 48), k112)));
    W32(w + kLeftCap + kTexU1, ToUnsigned(c, sites.At(5), R32(w + kCapLeft)));
    W32(w + kLeftCap + kTexV1, ToUnsigned(c, sites.At(6), FloatAdd(R32(rec + 52), k144)));
    W32(w + kMiddle + kTexU0, ToUnsigned(c, sites.At(7), R32(w + kCapLeft)));
    W32(w + kMiddle + kTexV0, ToUnsigned(c, sites.At(8), FloatAdd(R32(rec + 48), k112)));
    W32(w + kMiddle + kTexU1, ToUnsigned(c, sites.At(9), FloatSub(k96, R32(w + kCapRight))));
    W32(w + kMiddle + kTexV1, ToUnsigned(c, sites.At(10), FloatAdd(R32(rec + 52), k144)));
    W32(w + kRightCap + kTexU0, ToUnsigned(c, sites.At(11), FloatSub(k96, R32(w + kCapRight))));
    W32(w + kRightCap + kTexV0, ToUnsigned(c, sites.At(12), FloatAdd(R32(rec + 48), k112)));
    W32(w + kRightCap + kTexU1, 96);
    W32(w + kRightCap + kTexV1, ToUnsigned(c, sites.At(13), FloatAdd(R32(rec + 52), k144)));
  }
  Set(c, kV0, slot);
}

void F_001B62C0(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B62C0, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (RS32(game::kDecided) != 0 || R8(w + kCloseRequest) != 0) {
    ClosingStep(w, kBorderC1, kBorderC2, kBorderC3);
  } else {
    OpeningStep(w);
  }
  CountFrame(w);
}

void F_001B6580(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kBorderedDraw, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  Frame frame(c, 16);
  const CallSites sites(game::kBorderedDraw + 8);
  OpenSection(c, sites.At(0));
  const u32 v0 = WordAsFloat(R32(w + kMiddle + kTexV0)), v1 = WordAsFloat(R32(w + kMiddle + kTexV1));
  const u32 x0 = R32(w + kMidLeft), y0 = R32(w + kMidTop), x1 = R32(w + kMidRight), y1 = R32(w + kMidBottom);
  const u32 texture = R32(w + kTexture);
  // The border line above the body, one texel row above its region.
  W32(w + kMiddle + kTexV0, ToUnsigned(c, sites.At(1), FloatSub(WordAsFloat(R32(w + kMiddle + kTexV0)), kOne)));
  W32(w + kMiddle + kTexV1, ToUnsigned(c, sites.At(2), FloatAdd(WordAsFloat(R32(w + kMiddle + kTexV0)), kOne)));
  W32(w + kMidTop, FloatSub(y0, kOne));
  W32(w + kMidBottom, y0);
  W32(w + kMidLeft, FloatSub(x0, kSixteen));
  W32(w + kMidRight, FloatAdd(x1, kSixteen));
  CallArgs(c, sites.At(3), game::kSprite, {texture, w + kMiddle, 1});
  // The border line below it, 31 rows further down the texture.
  W32(w + kMiddle + kTexV0, ToUnsigned(c, sites.At(4), FloatAdd(WordAsFloat(R32(w + kMiddle + kTexV0)), kThirtyOne)));
  W32(w + kMiddle + kTexV1, ToUnsigned(c, sites.At(5), FloatAdd(WordAsFloat(R32(w + kMiddle + kTexV0)), kOne)));
  W32(w + kMidTop, y1);
  W32(w + kMidBottom, FloatAdd(y1, kOne));
  CallArgs(c, sites.At(6), game::kSprite, {texture, w + kMiddle, 1});
  // The body as it was, then the caps.
  W32(w + kMiddle + kTexV0, ToUnsigned(c, sites.At(7), v0));
  W32(w + kMiddle + kTexV1, ToUnsigned(c, sites.At(8), v1));
  W32(w + kMidLeft, x0);
  W32(w + kMidTop, y0);
  W32(w + kMidRight, x1);
  W32(w + kMidBottom, y1);
  DrawPieces(c, w, sites.At(9));
  CallFrom(c, sites.At(12), game::kCloseSection);
}

// ---- the alternative-style window ----

void F_001B68C0(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  const i32 j = FreeEntry(c, game::kAltWindow);
  if (j < 0) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  Frame frame(c, 16);
  CallSites sites(game::kAltWindow + 8);
  CallArgs(c, sites.Next(), game::kSlotAllocate, {R32(rec + 72)});
  const u32 slot = Lo(c, kV0);
  if (SLo(c, kV0) == -1) {
    Set(c, kV0, 0xFFFFFFFF);
    return;
  }
  InstallHandlers(slot, 0x001B6C30, 0x001B6ED8);
  CallArgs(c, sites.Next(), game::kAllocate, {432, 0});
  const u32 w = Lo(c, kV0);
  W32(w + kId, slot);
  W32(w + kTravel, 0);
  W32(game::kMenuWindowTable + 4 * static_cast<u32>(j), w);
  W8(w + kDestroy, 0);
  W32(w + kTexture, R32(rec + 76));
  W32(w + kFrames, 0);
  W32(w + kBaseRed, R32(rec + 48));
  W32(w + kClosing, 0);
  W32(w + kBaseGreen, R32(rec + 52));
  W32(w + kBaseBlue, R32(rec + 56));
  W8(w + kCloseRequest, 0);
  W32(w + kFullAlpha, R32(rec + 60));
  W8(w + 131, 0);
  W32(w + kCapLeft, R32(rec + 16));
  W32(w + kCapRight, R32(rec + 20));

  W32(w + kTargetLeft, FloatAdd(R32(rec + 0), R32(rec + 16)));
  W32(w + kTargetTop, R32(rec + 4));
  W32(w + kTargetRight, FloatSub(R32(rec + 8), R32(rec + 20)));
  W32(w + kTargetBottom, R32(rec + 12));
  const u32 half = FloatMul(FloatSub(R32(w + kTargetRight), R32(w + kTargetLeft)), kHalf);
  const u32 centre = FloatMul(FloatAdd(R32(w + kTargetLeft), R32(w + kTargetRight)), kHalf);
  W32(w + kAlphaStep, FloatDiv(R32(w + kFullAlpha), R32(rec + 40)));
  const u32 step = FloatDiv(half, FloatAdd(R32(rec + 40), kOne));
  W32(w + kStep, step);
  W32(w + kMidLeft, centre);
  W32(w + kMidRight, centre);
  W32(w + kNumerator, FloatMul(R32(rec + 44), step));

  W32(w + kMidTop, R32(rec + 4));
  W8(w + kMiddle + 72, 1);
  W32(w + kMidBottom, R32(rec + 12));
  W32(w + kMiddle + 40, kOne);
  W32(w + kMidRed, R32(w + kBaseRed));
  W32(w + kMiddle + kGreen, R32(w + kBaseGreen));
  W32(w + kMiddle + kBlue, R32(w + kBaseBlue));
  W32(w + kMiddle + 24, kOne);
  W32(w + kMidAlpha, 0);
  BlendWord(w);

  CallArgs(c, sites.Next(), game::kCopyBlock, {w + kLeftCap, w + kMiddle});
  CallArgs(c, sites.Next(), game::kCopyBlock, {w + kRightCap, w + kMiddle});

  const u32 u0 = R32(rec + 24), v0 = R32(rec + 28), u1 = R32(rec + 32), v1 = R32(rec + 36);
  W32(w + kLeftCap + kTexU0, ToUnsigned(c, sites.Next(), u0));
  W32(w + kLeftCap + kTexV0, ToUnsigned(c, sites.Next(), v0));
  W32(w + kLeftCap + kTexU1, ToUnsigned(c, sites.Next(), FloatAdd(u0, R32(w + kCapLeft))));
  W32(w + kLeftCap + kTexV1, ToUnsigned(c, sites.Next(), v1));
  W32(w + kMiddle + kTexU0, ToUnsigned(c, sites.Next(), FloatAdd(u0, R32(w + kCapLeft))));
  W32(w + kMiddle + kTexV0, ToUnsigned(c, sites.Next(), v0));
  W32(w + kMiddle + kTexU1, ToUnsigned(c, sites.Next(), FloatSub(u1, R32(w + kCapRight))));
  W32(w + kMiddle + kTexV1, ToUnsigned(c, sites.Next(), v1));
  W32(w + kRightCap + kTexU0, ToUnsigned(c, sites.Next(), FloatSub(u1, R32(w + kCapRight))));
  W32(w + kRightCap + kTexV0, ToUnsigned(c, sites.Next(), v0));
  W32(w + kRightCap + kTexU1, ToUnsigned(c, sites.Next(), u1));
  W32(w + kRightCap + kTexV1, ToUnsigned(c, sites.Next(), v1));
  Set(c, kV0, slot);
}

void F_001B6C30(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B6C30, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (R8(w + kCloseRequest) != 0) {
    ClosingStep(w, kAltC1, kAltC2, kAltC3);
  } else {
    OpeningStep(w);
  }
  CountFrame(w);
}

void F_001B6ED8(lifted::Context& c) {
  const i32 e = FindWindow(c, game::kAlternativeDraw, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  Frame frame(c, 16);
  const CallSites sites(game::kAlternativeDraw + 8);
  OpenSection(c, sites.At(0));
  DrawPieces(c, w, sites.At(1));
  CallFrom(c, sites.At(4), game::kCloseSection);
}

// ---- the menu bar object ----

namespace {

// The MenuBarObject state block.
constexpr u32 kBarStep = 12, kCells = 32, kLastCursor = 36, kGap1 = 40, kGap2 = 44, kCell0 = 48, kCellSize = 96;
constexpr u32 kBarHidden = 1200, kLit = 1201, kBarClose = 1213, kPeak = 1215, kPulseUp = 1216;
constexpr u32 kBarCursorList = 1217, kBarDirection = 1218, kFinished = 1219, kFadeLatch = 1220;
constexpr u32 kMaxCells = 12;
constexpr u32 kThirtyTwo = 0x42000000, kSixtyFour = 0x42800000, kFull = 0x43000000;  // 32, 64, 128
constexpr u32 k255 = 0x437F0000, k160 = 0x43200000, k128 = 0x43000000;

// The bar of slot a0: the first of entries 0 to 2 whose block has that id, else the overflow
// word; each entry examined charged at entry.
u32 FindBar(Context& c, u32 entry) {
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, entry);
    const u32 p = R32(game::kBarTable + 4 * j);
    if (p != 0 && RS32(p) == SLo(c, kA0)) return p;
  }
  return R32(game::kBarOverflow);
}

u32 CellAt(u32 p, u32 i) { return p + kCell0 + kCellSize * i; }

}  // namespace

void F_001B6FD8(lifted::Context& c) {
  const u32 rec = Lo(c, kA0);
  u32 table_word = game::kBarOverflow;
  for (u32 j = 0; j < 3; ++j) {
    lifted::LoopHead(c, game::kBar);
    if (R32(game::kBarTable + 4 * j) == 0) {
      table_word = game::kBarTable + 4 * j;
      break;
    }
  }
  if (R32(table_word) != 0 || R32(rec + 32) > kMaxCells) return;
  Frame frame(c, 16);
  CallArgs(c, game::kBar + 8, game::kSlotAllocate, {R32(rec + 44)});
  if (SLo(c, kV0) == -1) return;
  const u32 slot = Lo(c, kV0);
  W32(game::kUpdateWords + 4 * slot, 0x001B7358);
  W32(game::kDrawWords + 4 * slot, 0x001B75A0);
  W32(game::kCloseWords + 4 * slot, 0x001B78A0);
  CallArgs(c, game::kBar + 16, game::kAllocate, {1232, 0});
  const u32 p = Lo(c, kV0);
  W32(p, slot);
  W32(table_word, p);
  W8(p + kBarHidden, 0);
  W32(p + kCells, R32(rec + 32));
  W8(p + kPeak, 0);
  W8(p + kPulseUp, 0);
  W32(p + kGap1, R32(rec + 36));
  W32(p + kGap2, R32(rec + 40));
  W8(p + kBarCursorList, R8(rec + 48));
  W8(p + kBarDirection, R8(rec + 49));
  W8(p + kBarClose, 0);
  W8(p + kFadeLatch, 0);
  W8(p + kFinished, 0);
  W32(p + kBarStep, kThirtyTwo);

  const u32 count = R32(p + kCells);
  u32 d = 0;
  for (u32 i = 0; i < count; ++i) {
    lifted::LoopHead(c, game::kBar);
    W8(p + kLit + i, 0);
    if (RS32(p + kGap1) == static_cast<i32>(i)) d = FloatAdd(d, R32(rec + 16));
    if (RS32(p + kGap2) == static_cast<i32>(i)) d = FloatAdd(d, R32(rec + 16));
    const u32 b = CellAt(p, i);
    W32(b + kTexU0, 32);
    W32(b + kTexV0, 144);
    W32(b + kTexU1, 64);
    W32(b + kTexV1, 176);
    const i32 direction = RS8(p + kBarDirection);
    if (direction == 0) {
      W32(b + kX0, FloatAdd(d, FloatAdd(R32(rec + 0), kThirtyTwo)));
      W32(b + kY0, R32(rec + 4));
      W32(b + kX1, FloatAdd(d, FloatSub(R32(rec + 8), kThirtyTwo)));
      W32(b + kY1, R32(rec + 12));
    } else if (direction == 1) {
      W32(b + kX0, FloatAdd(R32(rec + 0), kThirtyTwo));
      W32(b + kY0, FloatAdd(d, R32(rec + 4)));
      W32(b + kX1, FloatSub(R32(rec + 8), kThirtyTwo));
      W32(b + kY1, FloatAdd(d, R32(rec + 12)));
    }
    W32(b + 24, kOne);
    W32(b + 40, kOne);
    W32(b + kRed, k255);
    W32(b + kGreen, k160);
    W32(b + kBlue, k128);
    W32(b + kAlpha, 0);
    W64(b + 64, R64(b + 64) & ~u64{0x03});
    W64(b + 64, (R64(b + 64) & ~u64{0x0C}) | 0x08);
    W64(b + 64, R64(b + 64) & ~u64{0x30});
    W64(b + 64, (R64(b + 64) & ~u64{0xC0}) | 0x40);
    W8(b + 68, 0);
    W8(b + 72, 1);
    d = FloatAdd(d, R32(rec + 16));
  }
  W8(p + kLit, 1);
}

void F_001B7358(lifted::Context& c) {
  const u32 p = FindBar(c, game::kMenuBarUpdate);
  const i32 cursor = RS32(game::kCursorCopy + 4 * static_cast<u32>(RS8(p + kBarCursorList)));
  if (RS32(p + kLastCursor) != cursor) {
    W8(p + kPeak, 0);
    W8(p + kPulseUp, 0);
  }
  if (RS32(game::kLeave) != 0) W8(p + kFadeLatch, 1);
  const u32 n = R32(p + kCells);
  if (n != 0) {
    const u32 fade = R32(game::kBarFade), pulse = R32(game::kBarPulse);
    u32 zeroed = 0;
    for (u32 i = 0; i < n; ++i) {
      lifted::LoopHead(c, game::kMenuBarUpdate);
      const u32 at = CellAt(p, i) + kAlpha;
      const u32 a = R32(at);
      if (RS32(game::kDecided) != 0 || R8(p + kFadeLatch) != 0 || R8(p + kBarClose) != 0) {
        const u32 t = FloatSub(a, fade);
        if (FloatBelow(0, t)) {
          W32(at, t);
        } else {
          W32(at, 0);
          ++zeroed;
          if (zeroed >= n) W8(p + kFinished, 1);
        }
      } else if (cursor == static_cast<i32>(i)) {
        W8(p + kLit + i, 1);
        if (R8(p + kPeak) == 0) {
          const u32 t = FloatAdd(a, R32(p + kBarStep));
          if (FloatBelow(t, kFull)) {
            W32(at, t);
          } else {
            W32(at, kFull);
            W8(p + kPeak, 1);
          }
        } else if (R8(p + kPulseUp) != 0) {
          const u32 t = FloatAdd(a, pulse);
          if (FloatBelow(t, kFull)) {
            W32(at, t);
          } else {
            W32(at, kFull);
            W8(p + kPulseUp, 0);
          }
        } else {
          const u32 t = FloatSub(a, pulse);
          if (FloatBelow(kSixtyFour, t)) {
            W32(at, t);
          } else {
            W32(at, kSixtyFour);
            W8(p + kPulseUp, 1);
          }
        }
      } else {
        const u32 t = FloatSub(a, R32(p + kBarStep));
        if (FloatBelow(0, t)) {
          W32(at, t);
        } else {
          W32(at, 0);
          W8(p + kLit + i, 0);
        }
      }
    }
  }
  W32(p + kLastCursor, R32(game::kCursorCopy + 4 * static_cast<u32>(RS8(p + kBarCursorList))));
}

void F_001B75A0(lifted::Context& c) {
  const u32 p = FindBar(c, game::kMenuBarDraw);
  if (R8(p + kBarHidden) != 0) return;
  Frame frame(c, 16);
  OpenSection(c, game::kMenuBarDraw + 8);
  for (u32 i = 0; i < R32(p + kCells); ++i) {
    lifted::LoopHead(c, game::kMenuBarDraw);
    if (R8(p + kLit + i) == 0) continue;
    const u32 b = CellAt(p, i);
    CallArgs(c, game::kMenuBarDraw + 16, game::kSprite, {3, b, 1});
    const u32 x0 = R32(b + kX0), y0 = R32(b + kY0), x1 = R32(b + kX1), y1 = R32(b + kY1);
    const u32 u0 = WordAsFloat(R32(b + kTexU0)), v0 = WordAsFloat(R32(b + kTexV0));
    const u32 u1 = WordAsFloat(R32(b + kTexU1)), v1 = WordAsFloat(R32(b + kTexV1));
    W32(b + kTexU0, 0);
    W32(b + kTexV0, 144);
    W32(b + kTexV1, 176);
    W32(b + kX0, FloatSub(x0, kThirtyTwo));
    W32(b + kTexU1, 32);
    W32(b + kY0, y0);
    W32(b + kX1, x0);
    W32(b + kY1, y1);
    CallArgs(c, game::kMenuBarDraw + 24, game::kSprite, {3, b, 1});
    W32(b + kTexV0, 144);
    W32(b + kX0, x1);
    W32(b + kTexU1, 96);
    W32(b + kTexV1, 176);
    W32(b + kY0, y0);
    W32(b + kTexU0, 64);
    W32(b + kX1, FloatAdd(x1, kThirtyTwo));
    W32(b + kY1, y1);
    CallArgs(c, game::kMenuBarDraw + 32, game::kSprite, {3, b, 1});
    W32(b + kX0, x0);
    W32(b + kY0, y0);
    W32(b + kX1, x1);
    W32(b + kY1, y1);
    W32(b + kTexU0, ToUnsigned(c, game::kMenuBarDraw + 40, u0));
    W32(b + kTexV0, ToUnsigned(c, game::kMenuBarDraw + 48, v0));
    W32(b + kTexU1, ToUnsigned(c, game::kMenuBarDraw + 56, u1));
    W32(b + kTexV1, ToUnsigned(c, game::kMenuBarDraw + 64, v1));
  }
  CallFrom(c, game::kMenuBarDraw + 72, game::kCloseSection);
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
// clang-format off
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x001B5360, F_001B5360, nullptr, 1136},
    {0x001B57D0, F_001B57D0, nullptr, 272},
    {0x001B58E0, F_001B58E0, nullptr, 184},
    {0x001B5998, F_001B5998, nullptr, 128},
    {0x001B5A18, F_001B5A18, nullptr, 232},
    {0x001B5B00, F_001B5B00, nullptr, 128},
    {0x001B5B80, F_001B5B80, nullptr, 104},
    {0x001B5BE8, F_001B5BE8, nullptr, 160},
    {0x001B5C88, F_001B5C88, nullptr, 144},
    {0x001B5D18, F_001B5D18, nullptr, 80},
    {0x001B5D68, F_001B5D68, nullptr, 80},
    {0x001B5DB8, F_001B5DB8, nullptr, 112},
    {0x001B5E28, F_001B5E28, nullptr, 80},
    {0x001B5E78, F_001B5E78, nullptr, 1096},
    {0x001B62C0, F_001B62C0, nullptr, 704},
    {0x001B6580, F_001B6580, nullptr, 832},
    {0x001B68C0, F_001B68C0, nullptr, 880},
    {0x001B6C30, F_001B6C30, nullptr, 680},
    {0x001B6ED8, F_001B6ED8, nullptr, 256},
    {0x001B6FD8, F_001B6FD8, nullptr, 896},
    {0x001B7358, F_001B7358, nullptr, 584},
    {0x001B75A0, F_001B75A0, nullptr, 768},
};
// clang-format on
