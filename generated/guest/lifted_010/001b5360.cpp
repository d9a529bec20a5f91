// The menu windows (guest 0x1b5360-0x1b75a0), translated so far: the window table's operations
// by id (close request, destroy, highlight, presence test, recolour, vertical shift, closable
// flag, horizontal edges, hide and show), the close routine every window style installs, and the
// three-slice window's update and draw.
//
// How these functions are written:
//  - A window is found through the 128 words of the window table at 0x1d1da00: the first
//    non-zero entry whose block's word +0, sign-extended, equals the whole register that holds
//    the id. Each entry examined is one pass of the search loop, charged one unit at the routine's
//    entry; each id of a range operation is one pass of the range loop, charged likewise.
//  - The closing step converts its factor (n + 2)^2 as an unsigned word the guest's way:
//    directly below 2^31, else the halved word (its low bit kept) converted and doubled.
#include "generated/accessors.h"
#include "generated/float.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

// ---- the window table and the menu object table ----

constexpr u32 kWindowTable = 0x01D1DA00;
constexpr u32 kWindowEntries = 128;
constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;

// ---- menu services ----

constexpr u32 kMenuFree = 0x001ED900;
constexpr u32 kOpenSection = 0x001ED9D0, kCloseSection = 0x001EECA8, kSprite = 0x001B9228;

// ---- menu words ----

constexpr u32 kDecided = 0x003F88F0, kScreenState = 0x003F8640, kCursorWords = 0x0041EAD0;
constexpr u32 kCloseC2 = 0x0043FAC8, kCloseC1 = 0x0043FACC, kCloseC3 = 0x0043FAD0;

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

u32 F(u32 w, u32 off) { return R32(w + off); }

// The entry of the first registered window whose id equals id, or -1.
i32 FindWindow(Context& c, u32 entry, u64 id) {
  for (u32 i = 0; i < kWindowEntries; ++i) {
    lifted::LoopHead(c, entry);
    const u32 p = R32(kWindowTable + 4 * i);
    if (p != 0 && S32(R32(p)) == id) return static_cast<i32>(i);
  }
  return -1;
}
u32 WindowAt(i32 e) { return R32(kWindowTable + 4 * static_cast<u32>(e)); }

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
  W32(kUpdateWords + 4 * id, 0);
  W32(kDrawWords + 4 * id, 0);
  W32(kCloseWords + 4 * id, 0);
  CallArgs(c, site, kMenuFree, {w});
  W32(kWindowTable + 4 * static_cast<u32>(e), 0);
}

bool Less(u32 a, u32 b) { return FloatValue(a) < FloatValue(b); }

// x += d for the float at each of the offsets.
void AddEach(u32 w, std::initializer_list<u32> offsets, u32 d, bool subtract = false) {
  for (u32 off : offsets) W32(w + off, subtract ? FloatSub(F(w, off), d) : FloatAdd(F(w, off), d));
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
  constexpr u32 kEntry = 0x001B58E0;
  const i32 e = FindWindow(c, kEntry, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (R8(w + kDestroy) == 0) return;
  Frame frame(c, 16);
  RemoveWindow(c, kEntry + 8, w, e);
}

void F_001B5998(lifted::Context& c) {
  ForEachInRange(c, 0x001B5998, [](u32 w, i32) {
    W8(w + kCloseRequest, 1);
    return true;
  });
  Set(c, kV0, 1);
}

void F_001B5A18(lifted::Context& c) {
  constexpr u32 kEntry = 0x001B5A18;
  Frame frame(c, 16);
  ForEachInRange(c, kEntry, [&c](u32 w, i32 e) {
    RemoveWindow(c, kEntry + 8, w, e);
    return true;
  });
}

void F_001B5B00(lifted::Context& c) {
  ForEachInRange(c, 0x001B5B00, [](u32 w, i32) {
    W8(w + kHighlight, 1);
    return true;
  });
  Set(c, kV0, 1);
}

void F_001B5B80(lifted::Context& c) {
  bool found = false;
  ForEachInRange(c, 0x001B5B80, [&found](u32, i32) {
    found = true;
    return false;
  });
  Set(c, kV0, found ? 1 : 0);
}

void F_001B5BE8(lifted::Context& c) {
  const u32 red = FloatFromInt(Lo(c, kA2)), green = FloatFromInt(Lo(c, kA3)), blue = FloatFromInt(Lo(c, kT0));
  ForEachInRange(c, 0x001B5BE8, [&](u32 w, i32) {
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
  const i32 e = FindWindow(c, 0x001B5C88, c.gpr[kA0]);
  if (e < 0) {
    Set(c, kV0, 0);
    return;
  }
  const u32 w = WindowAt(e);
  if (c.gpr[kA1] == 1) {
    const u32 top = FloatSub(F(w, kTargetTop), kTwo);
    const u32 bottom = FloatSub(F(w, kTargetBottom), kTwo);
    W32(w + kTargetTop, top);
    W32(w + kTargetBottom, bottom);
  } else if (c.gpr[kA1] == 2) {
    const u32 bottom = FloatAdd(F(w, kTargetBottom), kTwo);
    const u32 top = FloatAdd(F(w, kTargetTop), kTwo);
    W32(w + kTargetTop, top);
    W32(w + kTargetBottom, bottom);
  }
  Set(c, kV0, Lo(c, kA0));
}

void F_001B5D18(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B5D18, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kClosable, Lo(c, kA1) & 0xFF);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

void F_001B5D68(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B5D68, c.gpr[kA0]);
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
  const i32 e = FindWindow(c, 0x001B5DB8, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kHidden, 1);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

void F_001B5E28(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B5E28, c.gpr[kA0]);
  if (e >= 0) W8(WindowAt(e) + kHidden, 0);
  Set(c, kV0, e >= 0 ? 1 : 0);
}

// ---- the three-slice window ----

void F_001B5360(lifted::Context& c) {
  const i32 e = FindWindow(c, 0x001B5360, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);

  if (RS32(kDecided) != 0 || R8(w + kCloseRequest) != 0) {
    if (R8(w + kClosable) != 0) {
      const u32 n = R32(w + kClosing);
      if (n == 0) {
        W32(w + kTravel, 0);
        W32(w + kFall, 0);
        W32(w + kCentre, FloatMul(FloatAdd(F(w, kTargetTop), F(w, kTargetBottom)), kHalf));
      }
      W32(w + kClosing, n + 1);
      W32(w + kFall, FloatAdd(F(w, kFall), R32(kCloseC1)));
      const u32 sq = (n + 2) * (n + 2);
      const u32 half = FloatFromInt((sq >> 1) | (sq & 1));
      const u32 g = (sq & 0x80000000u) == 0 ? FloatFromInt(sq) : FloatAdd(half, half);
      W32(w + kTravel, FloatAdd(F(w, kTravel), FloatMul(g, R32(kCloseC2))));
      W32(w + kMidLeft, FloatSub(F(w, kMidLeft), F(w, kTravel)));
      W32(w + kMidRight, FloatAdd(F(w, kMidRight), F(w, kTravel)));
      const u32 t = FloatAdd(F(w, kMidTop), F(w, kFall));
      W32(w + kMidTop, Less(t, F(w, kCentre)) ? t : F(w, kCentre));
      const u32 b = FloatSub(F(w, kMidBottom), F(w, kFall));
      W32(w + kMidBottom, Less(F(w, kCentre), b) ? b : F(w, kCentre));
      const u32 c3 = R32(kCloseC3);
      const u32 a = FloatSub(F(w, kMidAlpha), c3);
      if (Less(0, a)) {
        W32(w + kMidAlpha, a);
        W32(w + kLeftAlpha, FloatSub(F(w, kLeftAlpha), c3));
        W32(w + kRightAlpha, FloatSub(F(w, kRightAlpha), c3));
      } else {
        W32(w + kMidAlpha, 0);
        W8(w + kDestroy, 1);
        W32(w + kRightAlpha, 0);
        W32(w + kLeftAlpha, 0);
      }
    }
  } else {
    const u32 s = F(w, kStep);
    W32(w + kTravel, FloatAdd(F(w, kTravel), s));
    const u32 l = FloatSub(F(w, kMidLeft), s);
    if (Less(F(w, kTargetLeft), l)) {
      const u32 q = FloatDiv(F(w, kNumerator), F(w, kTravel));
      W32(w + kMidLeft, l);
      W32(w + kOvershoot, q);
      W32(w + kMidTop, FloatSub(F(w, kTargetTop), q));
    } else {
      W32(w + kMidLeft, F(w, kTargetLeft));
      W32(w + kMidTop, F(w, kTargetTop));
    }
    const u32 r = FloatAdd(F(w, kMidRight), s);
    if (Less(r, F(w, kTargetRight))) {
      const u32 q = FloatDiv(F(w, kNumerator), F(w, kTravel));
      W32(w + kMidRight, r);
      W32(w + kOvershoot, q);
      W32(w + kMidBottom, FloatAdd(F(w, kTargetBottom), q));
    } else {
      W32(w + kMidRight, F(w, kTargetRight));
      W32(w + kMidBottom, F(w, kTargetBottom));
    }
    const u32 step = F(w, kAlphaStep);
    const u32 a = FloatAdd(F(w, kMidAlpha), step);
    if (Less(a, F(w, kFullAlpha))) {
      W32(w + kMidAlpha, a);
      W32(w + kLeftAlpha, FloatAdd(F(w, kLeftAlpha), step));
      W32(w + kRightAlpha, FloatAdd(F(w, kRightAlpha), step));
    } else {
      SetEach(w, {kMidAlpha, kLeftAlpha, kRightAlpha}, F(w, kFullAlpha));
    }
  }

  const bool highlight =
      R8(w + kHighlight) != 0 || (RS32(kScreenState) == 2 && RS32(w + kHighlightWord) != -1);
  if (highlight) {
    const u32 list = R32(w + kCursorList);
    const i32 cursor = RS32(kCursorWords + 4 * list);
    const std::initializer_list<u32> reds = {kMidRed + 0, kLeftRed + 0, kRightRed + 0};
    const std::initializer_list<u32> greens = {kMidRed + 4, kLeftRed + 4, kRightRed + 4};
    const std::initializer_list<u32> blues = {kMidRed + 8, kLeftRed + 8, kRightRed + 8};
    if (cursor == RS8(w + kItem)) {
      const u32 r = FloatAdd(F(w, kMidRed), F(w, kHighRed));
      if (Less(r, kLitRed)) {
        W32(w + kMidRed, r);
        AddEach(w, {kLeftRed, kRightRed}, F(w, kHighRed));
        AddEach(w, greens, F(w, kHighGreen));
        AddEach(w, blues, F(w, kHighBlue));
      } else {
        SetEach(w, reds, kLitRed);
        SetEach(w, greens, kLitGreen);
        SetEach(w, blues, kLitBlue);
      }
    } else {
      const u32 r = FloatSub(F(w, kMidRed), F(w, kHighRed));
      if (Less(F(w, kBaseRed), r)) {
        W32(w + kMidRed, r);
        AddEach(w, {kLeftRed, kRightRed}, F(w, kHighRed), true);
        AddEach(w, greens, F(w, kHighGreen), true);
        AddEach(w, blues, F(w, kHighBlue), true);
      } else {
        SetEach(w, reds, F(w, kBaseRed));
        SetEach(w, greens, F(w, kBaseGreen));
        SetEach(w, blues, F(w, kBaseBlue));
      }
    }
  }

  const u32 frames = R32(w + kFrames);
  if (frames <= 99999) W32(w + kFrames, frames + 1);
}

void F_001B57D0(lifted::Context& c) {
  constexpr u32 kEntry = 0x001B57D0;
  const i32 e = FindWindow(c, kEntry, c.gpr[kA0]);
  if (e < 0) return;
  const u32 w = WindowAt(e);
  if (R8(w + kHidden) != 0) return;
  Frame frame(c, 16);
  CallArgs(c, kEntry + 8, kOpenSection, {0x47, 0x30000, 5, 1});
  CallArgs(c, kEntry + 16, kSprite, {R32(w + kTexture), w + kMiddle, 1});
  W32(w + kLeftCap + kX0, FloatSub(F(w, kMidLeft), F(w, kCapLeft)));
  W32(w + kLeftCap + kY0, F(w, kMidTop));
  W32(w + kLeftCap + kX1, F(w, kMidLeft));
  W32(w + kLeftCap + kY1, F(w, kMidBottom));
  CallArgs(c, kEntry + 24, kSprite, {R32(w + kTexture), w + kLeftCap, 1});
  W32(w + kRightCap + kX0, F(w, kMidRight));
  W32(w + kRightCap + kY0, F(w, kMidTop));
  W32(w + kRightCap + kX1, FloatAdd(F(w, kMidRight), F(w, kCapRight)));
  W32(w + kRightCap + kY1, F(w, kMidBottom));
  CallArgs(c, kEntry + 32, kSprite, {R32(w + kTexture), w + kRightCap, 1});
  CallFrom(c, kEntry + 40, kCloseSection);
}

[[maybe_unused]] constexpr bool kSliceFinished = false;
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
};
